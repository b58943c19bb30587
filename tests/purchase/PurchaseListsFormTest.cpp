// The requisition window and the lists of orders and requisitions, typed and clicked as a clerk
// does on a new (Indonesian) installation: a requisition keyed with an item line and a line of
// a description only, saved with Ctrl+S; an order drawn from it in the order window; the lists
// showing both with their status, a delete refused with its reason and one that goes through.

#include "PurchaseFixture.h"
#include "purchase/PurchaseDocumentText.h"
#include "ShownWindow.h"
#include "support/OtherUserEvents.h"

#include "core/UtilitySettings.h"
#include "support/ClerkKeyboard.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "shell/ResourceStringUnit.h"

#include "core/ProjectResourceString.h"
#include "inventory/DocumentPrint.h"
#include "report/Report.h"
#include "templates/TemplatesDM.h"
#include "ui/DocumentPreview.h"
#include "purchase/APInvoicesForm.h"
#include "purchase/DebitMemosDM.h"
#include "purchase/DebitMemosForm.h"
#include "purchase/POHistoryForm.h"
#include "purchase/PurchaseOrderDM.h"
#include "purchase/PurchaseOrderForm.h"
#include "purchase/PurchaseOrderText.h"
#include "purchase/PurchaseOrdersForm.h"
#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "purchase/RequisitionDM.h"
#include "purchase/RequisitionForm.h"
#include "purchase/RequisitionsForm.h"
#include "data/IBCustomDataSet.h"
#include "ui/AnchestorForm.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "shell/ShellText.h"
#include "vcl/DBCtrls.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace ProjectResourceString;
using namespace purchasetest;
using namespace testsupport;

namespace {

class PurchaseListsFormTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        Exec(QStringLiteral("update USERS set POC = 1, POE = 1, POD = 1, REQUISITION_C = 1, REQUISITION_E = 1, "
                            "REQUISITION_D = 1 where USERID = 1"));
        Exec(QStringLiteral("update ITEM set PTAXCODES = 'P' where ITEMNO in ('A', 'B')"));
        Commit();
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    void TearDown() override
    {
        Messages.RestoreLanguage();
        PurchaseTest::TearDown();
    }
    // A requisition keyed in its window: 10 of item A, and 2 "Toner" without an item.
    QString KeyRequisition()
    {
        auto form = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, -1));
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Permintaan Baru"));
        EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblReqNo"))->text(), QStringLiteral("No. Permintaan"));
        const QString number = form->edtReqNo->text();
        form->DBGrid1->setFocus();
        form->DBGrid1->setCurrentCell(0, TfrmRequisition::ColItem);
        EXPECT_TRUE(ClerkKeyboard()
                        .Text(QStringLiteral("A"))
                        .Key(Qt::Key_Tab)
                        .Key(Qt::Key_Tab)
                        .Text(QStringLiteral("10"))
                        .Key(Qt::Key_Return)
                        .Type(5000));
        form->DBGrid1->setCurrentCell(1, TfrmRequisition::ColDescription);
        EXPECT_TRUE(ClerkKeyboard()
                        .Text(QStringLiteral("Toner"))
                        .Key(Qt::Key_Tab)
                        .Text(QStringLiteral("2"))
                        .Key(Qt::Key_S, Qt::ControlModifier)
                        .Type(5000));
        EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Permintaan ") + number);
        ShotOfWindow(form.get(), "requisition");
        return number;
    }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
};

TEST_F(PurchaseListsFormTest, ARequisitionKeyedInItsWindowIsOrderedFromTheOrderWindow)
{
    const QString reqNo = KeyRequisition();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from REQUISITIONDET")), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from REQUISITIONDET where ITEMNO = 'A'")), C("10"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from REQUISITIONDET where ITEMNO is null")), C("2"));

    auto order = Shown(std::make_unique<TfrmPurchaseOrder>(nullptr, Db.get(), Clerk, -1));
    order->cbVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P")).Type(3000));
    // The line without an item gets one chosen by the clerk; here the window's module asks.
    order->Module().OnChooseItemForBlankLine = [](const QString&) { return QStringLiteral("B"); };
    order->Module().OnSelectRequisition = [&](QStringList& list, bool) { list << reqNo; };
    // Asked first whether to choose or create the item.
    Dialogs.Answer(mrYes);
    order->btnRequisition->click();
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions()[0].message, Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("'Toner'")}) +
                                                  QLatin1Char('\r') + PurchaseDocumentText::BLANK_ITEM_QUESTION.Text());
    EXPECT_EQ(Dialogs.Questions()[0].buttons, mbYes | mbNo);
    Dialogs.Restart();
    ASSERT_EQ(order->DBGrid1->rowCount(), 3);
    EXPECT_EQ(order->DBGrid1->item(0, TfrmPurchaseOrder::ColItem)->text(), QStringLiteral("A"));
    EXPECT_EQ(order->DBGrid1->item(1, TfrmPurchaseOrder::ColItem)->text(), QStringLiteral("B"));
    order->DBGrid1->setFocus();
    order->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColPrice);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1000")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    order.reset();
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO")), C("11000"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QTYORDERED) from REQUISITIONDET")), C("12"));

    // The requisition list shows it closed (ordered in full) among the closed ones of any date,
    // and refuses to delete it.
    auto reqs = Shown(std::unique_ptr<TfrmReqs>(CreateForm<TfrmReqs>(nullptr, Db.get(), Clerk)));
    reqs->cbClosed->click();
    reqs->chkDate->click();
    EXPECT_EQ(reqs->windowTitle(), QStringLiteral("Permintaan Pembelian"));
    ASSERT_EQ(reqs->Module().qryRequisition.RecordCount(), 1);
    EXPECT_EQ(reqs->CurrentText(QStringLiteral("REQNO")), reqNo);
    EXPECT_EQ(reqs->Module().qryRequisition.FieldByName(QStringLiteral("STATUSDESC"))->Text(), STR_CLOSED.Text());
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    reqs->btnDelete->click();
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[1], Format(MSG_REQ_DELETE_USED.Text(), {reqNo}));
    EXPECT_EQ(reqs->Module().qryRequisition.RecordCount(), 1);
    ShotOfWindow(reqs.get(), "requisitions");
}

TEST_F(PurchaseListsFormTest, TheOrderListDeletesWhatNothingUsesAndRefusesTheRest)
{
    std::vector<int> ids;
    for (const char* qty : {"1", "2"}) {
        TdmPurchaseOrder dm(nullptr, Clerk, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenOrder(-1);
        dm.SetVendorID(Vendor);
        dm.SetPODate(March5);
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, C(qty));
        dm.SetLinePrice(i, C("1000"));
        dm.SaveAndCommit();
        ids.push_back(dm.Header().POID);
    }
    ExecCommit(QStringLiteral("update PODET set QTYRECV = 2 where POID = %1").arg(ids[1]));
    const int invoice = SavedInvoice("A", "2", "1000");
    ExecCommit(QStringLiteral("update APITMDET set POID = %1, POSEQ = 0 where APINVOICEID = %2").arg(ids[1]).arg(invoice));
    auto list = Shown(std::make_unique<TfrmPurchaseOrders>(nullptr, Db.get(), Clerk));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Pesanan Pembelian [Tersaring]"));
    // The list opens on this month's orders: those of March show once the dates are let go.
    EXPECT_TRUE(list->chkDate->isChecked());
    EXPECT_EQ(list->chkDate->text(), QStringLiteral("Saring menurut Tanggal"));
    EXPECT_EQ(list->DBGrid->rowCount(), 0);
    list->chkDate->setChecked(false);
    EXPECT_EQ(list->btnDelete->text(), QStringLiteral("&Hapus"));
    // The received order shows with the fully received ones.
    EXPECT_EQ(list->DBGrid->rowCount(), 1);
    list->cbFullRecv->click();
    // By number, the lowest first: the number's title keeps the list's latest-first direction
    // and a second click turns it round.
    list->SortByColumn(TfrmPurchaseOrders::ColNumber);
    list->SortByColumn(TfrmPurchaseOrders::ColNumber);
    ASSERT_EQ(list->DBGrid->rowCount(), 2);
    EXPECT_EQ(list->DBGrid->item(1, TfrmPurchaseOrders::ColAmount)->text(),
              FormatFloat(QStringLiteral("#,##0.##;-#,##0.##"), 2200.0));
    EXPECT_EQ(list->DBGrid->item(0, TfrmPurchaseOrders::ColStatus)->text(), STR_ONPROCESS.Text());
    // The used order is refused with its reason.
    list->DBGrid->setFocus();
    list->DBGrid->setCurrentCell(1, 0);
    const QString usedNo = list->DBGrid->item(1, TfrmPurchaseOrders::ColNumber)->text();
    Dialogs.Answer(mrYes);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[1], Format(MSG_PO_DELETE_USED.Text(), {Format(PurchaseDocumentText::ORDER_NAMED.Text(), {usedNo})}));
    EXPECT_EQ(list->DBGrid->rowCount(), 2);
    // The other goes, lines and all.
    list->DBGrid->setCurrentCell(0, 0);
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Dialogs.Messages().size(), 3);
    EXPECT_EQ(list->DBGrid->rowCount(), 1);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PODET where POID = %1").arg(ids[0])), C("0"));
    ASSERT_FALSE(Dialogs.Questions().empty());
    EXPECT_EQ(Dialogs.Questions()[2].buttons, mbOKCancel);
    // "Proceeded By" lists the invoice made from the order, and opens it on a double click.
    list->btnProceeded->click();
    auto* history = qApp->findChild<TfrmPOHistory*>(QStringLiteral("frmPOHistory"));
    if (!history)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<TfrmPOHistory*>(w))
                history = h;
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->windowTitle(), QStringLiteral("Pesanan Pembelian No.") + usedNo + QStringLiteral(" Diproses Oleh"));
    ASSERT_EQ(history->DBGrid1->rowCount(), 1);
    EXPECT_EQ(history->DBGrid1->item(0, TfrmPOHistory::ColSource)->text(), QStringLiteral("Pembelian"));
    EXPECT_EQ(history->DBGrid1->item(0, TfrmPOHistory::ColAmount)->text(), FormatFloat(QStringLiteral("#,##0.####"), 2200.0));
    EXPECT_FALSE(history->DBGrid1->isColumnHidden(TfrmPOHistory::ColAmount));
    EXPECT_TRUE(history->DBGrid1->isColumnHidden(TfrmPOHistory::ColQtyUsed));
    int invoiceOpened = 0;
    history->OpenInvoice = [&](int id, bool posted) {
        EXPECT_TRUE(posted);
        invoiceOpened = id;
    };
    history->OpenRow(0);
    EXPECT_EQ(invoiceOpened, invoice);
    // For one line the quantity it gave is shown instead of the amount, with its item.
    auto* line = TfrmPOHistory::ShowHistory(Db.get(), usedNo, ids[1], 0, Clerk);
    EXPECT_EQ(line, history);
    EXPECT_EQ(line->windowTitle(), QStringLiteral("Pesanan Pembelian No.") + usedNo + QStringLiteral(" \"A\" Diproses Oleh"));
    EXPECT_TRUE(line->DBGrid1->isColumnHidden(TfrmPOHistory::ColAmount));
    EXPECT_EQ(line->DBGrid1->item(0, TfrmPOHistory::ColQtyUsed)->text(), FormatFloat(QStringLiteral("#,##0.####"), 2.0));
    ShotOfWindow(line, "po-history");
    line->close();
    // Edit opens the order in its window.
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));
    list->DBGrid->setFocus();
    int opened = 0;
    list->OpenDocument = [&](int id) { opened = id; };
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(opened, ids[1]);
    ShotOfWindow(list.get(), "purchase-orders");
}

TEST_F(PurchaseListsFormTest, AClerkWithoutTheRightToDeleteIsToldSoFirstAndClosingTheListClosesItsHistory)
{
    TdmPurchaseOrder dm(nullptr, Clerk, nullptr, Db.get());
    dm.ConnectDatabase();
    dm.OpenOrder(-1);
    dm.SetVendorID(Vendor);
    dm.SetPODate(March5);
    const int i = dm.AppendLine(QStringLiteral("A"));
    dm.SetLineQuantity(i, C("3"));
    dm.SetLinePrice(i, C("1000"));
    dm.SaveAndCommit();
    Exec(QStringLiteral("update USERS set POD = 0 where USERID = 1"));
    Commit();
    auto list = Shown(std::make_unique<TfrmPurchaseOrders>(nullptr, Db.get(), Clerk));
    list->chkDate->setChecked(false);
    ASSERT_EQ(list->DBGrid->rowCount(), 1);
    // All orders: the dates are those of the first and the last, and they are what is printed.
    EXPECT_FALSE(list->edtFromDate->isVisible());
    EXPECT_EQ(list->edtFromDate->Date().Value(), March5.Value());
    EXPECT_EQ(list->edtToDate->Date().Value(), March5.Value());
    list->DBGrid->setFocus();
    list->DBGrid->setCurrentCell(0, 0);
    // Without the right nothing is asked: the one message says why, and the order stays.
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages()[0].trimmed(), MSG_NOTALLOW_DELETE.Text().trimmed());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PODET where POID = %1").arg(dm.Header().POID)), C("1"));
    // Checked again: this month's orders, none.
    list->chkDate->setChecked(true);
    EXPECT_TRUE(list->edtFromDate->isVisible());
    EXPECT_EQ(list->DBGrid->rowCount(), 0);
    list->chkDate->setChecked(false);
    // The history opened from the list goes when the list is closed.
    list->btnProceeded->click();
    const auto history = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmPOHistory*>(w) && w->isVisible())
                return w;
        return static_cast<QWidget*>(nullptr);
    };
    ASSERT_NE(history(), nullptr);
    list->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(history(), nullptr);
}

} // namespace

namespace {

// The requisition's template hides the notes and renames the quantity in its window's grid.
TEST_F(PurchaseListsFormTest, TheRequisitionGridIsLaidOutByItsTemplate)
{
    for (const char* s : {
             "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (71, 28, 'Req', 1)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (71, 2, 16, 'Cat', 0, 4)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (71, 2, 2, 'Jumlah Minta', 1, 1)"})
        Exec(QString::fromLatin1(s));
    Commit();
    auto form = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, -1));
    EXPECT_EQ(form->Module().Header().TemplateID, 71);
    EXPECT_TRUE(form->DBGrid1->isColumnHidden(TfrmRequisition::ColNotes));
    EXPECT_EQ(form->DBGrid1->horizontalHeaderItem(TfrmRequisition::ColQuantity)->text(), QStringLiteral("Jumlah Minta"));
    EXPECT_EQ(form->DBGrid1->horizontalHeader()->visualIndex(TfrmRequisition::ColQuantity), 1);
    EXPECT_EQ(form->DBGrid1->horizontalHeaderItem(TfrmRequisition::ColItem)->text(), QStringLiteral("Barang"));
}

} // namespace

namespace {

// A new installation's requisition template: each of its titles stands over its own column, so
// what the clerk types under "Kuantitas" is the quantity and under "Catatan" the notes; opened
// again the window shows the same titles in the same places.
TEST_F(PurchaseListsFormTest, TheDefaultRequisitionTemplatesTitlesStandOverWhatIsTypedUnderThem)
{
    TdmTemplate templates(nullptr, Db.get(), Tr.get(), false);
    const int templateID = templates.CreateDefaultTemplate(28, QStringLiteral("Permintaan"), QString());
    Commit();
    auto form = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, -1));
    ASSERT_EQ(form->Module().Header().TemplateID, templateID);
    const struct {
        int Column;
        const char* Title;
    } titles[] = {{TfrmRequisition::ColItem, "Barang"},
                  {TfrmRequisition::ColDescription, "Keterangan"},
                  {TfrmRequisition::ColQuantity, "Kuantitas"},
                  {TfrmRequisition::ColReqDate, "Tanggal Diperlukan"},
                  {TfrmRequisition::ColNotes, "Catatan"}};
    for (const auto& t : titles)
        EXPECT_EQ(ColumnTitled(form->DBGrid1, QString::fromUtf8(t.Title)), t.Column) << t.Title;
    const QStringList shown = ShownTitles(form->DBGrid1);
    EXPECT_EQ(shown.mid(0, 3), (QStringList{QStringLiteral("Barang"), QStringLiteral("Keterangan"),
                                            QStringLiteral("Kuantitas")}));
    form->DBGrid1->setFocus();
    ASSERT_TRUE(ClickUnderTitle(form->DBGrid1, 0, QStringLiteral("Barang")));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_TRUE(ClickUnderTitle(form->DBGrid1, 0, QStringLiteral("Kuantitas")));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("6")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_TRUE(ClickUnderTitle(form->DBGrid1, 0, QStringLiteral("Catatan")));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Segera")).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Commit();
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select ITEMNO || '|' || QUANTITY || '|' || NOTES || '|' || "
                                                        "coalesce(ITEMRESERVED1, '') || coalesce(ITEMRESERVED7, '') "
                                                        "from REQUISITIONDET")),
              QStringList{QStringLiteral("A|6.0000|Segera|")});
    const int reqID = form->Module().Header().ReqID;
    form.reset();

    auto again = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, reqID));
    EXPECT_EQ(ShownTitles(again->DBGrid1), shown);
    for (const auto& t : titles)
        EXPECT_EQ(ColumnTitled(again->DBGrid1, QString::fromUtf8(t.Title)), t.Column) << t.Title;
}

// The clerk picks another template from the window's list: the grid takes its layout and the
// requisition is saved with it; Previous and Next walk the stored requisitions.
TEST_F(PurchaseListsFormTest, TheRequisitionsTemplateIsPickedFromItsListAndPreviousAndNextWalkThem)
{
    for (const char* s : {
             "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (71, 28, 'Biasa', 1)",
             "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (72, 28, 'Tanpa Catatan', 0)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (72, 2, 16, 'Cat', 0, 4)"})
        Exec(QString::fromLatin1(s));
    Commit();
    const QString first = KeyRequisition();
    auto form = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, -1));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblTemplate"))->text(), QStringLiteral("Templat"));
    EXPECT_EQ(form->btnNext->text(), QStringLiteral("Se&lanjutnya"));
    ASSERT_EQ(form->cboTemplate->count(), 2);
    EXPECT_EQ(form->cboTemplate->currentText(), QStringLiteral("Biasa"));
    EXPECT_FALSE(form->DBGrid1->isColumnHidden(TfrmRequisition::ColNotes));
    form->cboTemplate->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("T")).Type(3000));
    EXPECT_EQ(form->Module().Header().TemplateID, 72);
    EXPECT_TRUE(form->DBGrid1->isColumnHidden(TfrmRequisition::ColNotes));
    form->DBGrid1->setFocus();
    form->DBGrid1->setCurrentCell(0, TfrmRequisition::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Text(QStringLiteral("3")).Type(5000));
    form->cboTemplate->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_FALSE(form->Module().IsNewRecord());
    const QString second = form->edtReqNo->text();
    EXPECT_EQ(Read(QStringLiteral("select TEMPLATEID from REQUISITION where REQNO = '%1'").arg(second)), C("72"));

    form->btnPrevious->click();
    EXPECT_EQ(form->edtReqNo->text(), first);
    EXPECT_EQ(form->cboTemplate->currentText(), QStringLiteral("Biasa"));
    EXPECT_FALSE(form->DBGrid1->isColumnHidden(TfrmRequisition::ColNotes));
    form->btnNext->click();
    EXPECT_EQ(form->edtReqNo->text(), second);
    EXPECT_TRUE(form->DBGrid1->isColumnHidden(TfrmRequisition::ColNotes));
    form->btnNext->click();
    EXPECT_TRUE(form->Module().IsNewRecord());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from REQUISITION")), C("2"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ShotOfWindow(form.get(), "requisition-template");
}

} // namespace

namespace {

// Ctrl+S while the clerk is still in the requisition's date saves the date typed; a quantity
// refused with its cell editor open shows why and the save waits for the clerk to mend it.
TEST_F(PurchaseListsFormTest, CtrlSInTheRequisitionDateSavesItAndARefusedCellStopsTheSave)
{
    auto form = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, -1));
    form->DBGrid1->setFocus();
    form->DBGrid1->setCurrentCell(0, TfrmRequisition::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Text(QStringLiteral("3")).Key(Qt::Key_Return).Type(5000));
    form->edtDate->SetDate(EncodeDate(2026, 3, 9));
    const QString typed = form->edtDate->text();
    form->edtDate->SetDate(form->Module().Header().ReqDate);
    form->edtDate->setFocus();
    form->edtDate->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(typed).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Commit();
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select extract(day from REQDATE) from REQUISITION")),
              QStringList{QStringLiteral("9")});
    form->edtDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("urgent")).Key(Qt::Key_Tab).Type(3000));
    form->DBGrid1->setFocus();
    form->DBGrid1->setCurrentCell(0, TfrmRequisition::ColQuantity);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("0")).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from REQUISITION where DESCRIPTION = 'urgent'")), C("0"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from REQUISITION where DESCRIPTION = 'urgent'")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from REQUISITIONDET")), C("3"));
}

} // namespace

namespace {

// The requisition another clerk changed meanwhile is read again when the clerk begins to change
// it: the grid shows its lines as they are now.
TEST_F(PurchaseListsFormTest, TheRequisitionGridShowsItAsReadAgainWhenTheEditBegins)
{
    int id = 0;
    {
        TDMRequisition req(nullptr, Clerk, nullptr, Db.get());
        req.ConnectDatabase();
        req.OpenRequisition(-1);
        req.AppendLine(QStringLiteral("A"));
        req.SetLineQuantity(0, C("4"));
        req.AppendLine(QStringLiteral("B"));
        req.SetLineQuantity(1, C("5"));
        req.SaveAndCommit();
        id = req.Header().ReqID;
    }
    auto form = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, id));
    ASSERT_EQ(form->DBGrid1->item(0, TfrmRequisition::ColItem)->text(), QStringLiteral("A"));
    ASSERT_TRUE(testsupport::ListenerReady(form->Module()));
    {
        auto db2 = OpenCompany(Company.Path());
        TDMRequisition other(nullptr, Clerk, nullptr, db2.get());
        other.ConnectDatabase();
        other.OpenRequisition(id);
        other.DeleteLine(0);
        other.SaveAndCommit();
    }
    // The clerk is told of the other's change first, then that his line is gone.
    ASSERT_TRUE(WaitFor([&] { return form->Module().DocumentChangedByOthers(); }));
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    form->DBGrid1->setFocus();
    form->DBGrid1->setCurrentCell(0, TfrmRequisition::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("7")).Key(Qt::Key_Tab).Type(3000));
    QTest::qWait(50);
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[0], MSG_TRANSACTIONHASCAHANGED.Text());
    EXPECT_EQ(Dialogs.Messages()[1], MSG_DATAHASDELETE.Text());
    EXPECT_EQ(form->DBGrid1->item(0, TfrmRequisition::ColItem)->text(), QStringLiteral("B"));
    EXPECT_EQ(form->DBGrid1->rowCount(), 2);
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from REQUISITIONDET where REQID = %1").arg(id)), C("5"));
}

} // namespace

namespace {

// The clerk keys when a requisition line is needed, its department and project; a date that is
// no date is refused with its message and the cell goes back to what the line holds.
TEST_F(PurchaseListsFormTest, ARequisitionLineTakesItsRequiredDateDepartmentAndProject)
{
    auto form = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, -1));
    EXPECT_EQ(form->DBGrid1->horizontalHeaderItem(TfrmRequisition::ColReqDate)->text(), QStringLiteral("Tanggal Diperlukan"));
    const QString needed = DateToStr(EncodeDate(2026, 4, 20));
    form->DBGrid1->setFocus();
    form->DBGrid1->setCurrentCell(0, TfrmRequisition::ColItem);
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("A"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("4"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Text(needed)
                    .Key(Qt::Key_Tab)
                    .Type(5000));
    EXPECT_EQ(form->Module().Line(0).ReqDate, EncodeDate(2026, 4, 20));
    form->DBGrid1->setCurrentCell(0, TfrmRequisition::ColDept);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("D-5")).Key(Qt::Key_Tab).Text(QStringLiteral("P-6")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(form->Module().Line(0).DeptID, Dept);
    EXPECT_EQ(form->Module().Line(0).ProjectID, Project);
    Dialogs.Answer(mrOk);
    form->DBGrid1->setCurrentCell(0, TfrmRequisition::ColReqDate);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("31/31/2026")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(ShellText::MSG_NOTAVALIDVALUE.Text(), {QStringLiteral("'31/31/2026'")}));
    EXPECT_EQ(form->DBGrid1->item(0, TfrmRequisition::ColReqDate)->text(), needed);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Commit();
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select extract(month from REQDATE) || '-' || extract(day from "
                                                        "REQDATE) || '|' || DEPTID || '|' || PROJECTID from "
                                                        "REQUISITIONDET")),
              QStringList{QStringLiteral("4-20|5|6")});
    ShotOfWindow(form.get(), "requisition-dates");
}

} // namespace

namespace {

// The requisition's template shows a custom field of its lines; the clerk types into it and the
// requisition keeps it. Fields the template does not show stay hidden.
TEST_F(PurchaseListsFormTest, TheRequisitionTemplateShowsTheCustomFieldsTheClerkTypesInto)
{
    for (const char* s : {
             "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (72, 28, 'Req', 1)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (72, 2, 4, 'Merek', 1, 3)"})
        Exec(QString::fromLatin1(s));
    Commit();
    auto form = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, -1));
    const int brand = TfrmRequisition::ColReserved + 1;
    EXPECT_FALSE(form->DBGrid1->isColumnHidden(brand));
    EXPECT_TRUE(form->DBGrid1->isColumnHidden(TfrmRequisition::ColReserved));
    EXPECT_EQ(form->DBGrid1->horizontalHeaderItem(brand)->text(), QStringLiteral("Merek"));
    form->DBGrid1->setFocus();
    form->DBGrid1->setCurrentCell(0, TfrmRequisition::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
    form->DBGrid1->setCurrentCell(0, brand);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Acme")).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Commit();
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select ITEMRESERVED2 from REQUISITIONDET")), QStringList{QStringLiteral("Acme")});
}

} // namespace

namespace {

QStringList PrintedTexts(TfrxReport& r)
{
    QStringList texts;
    for (int i = 0; i < r.PreparedPages().Count(); ++i)
        for (const TfrxPreparedItem& item : r.PreparedPages().Page(i).Items)
            if (!item.Text.isEmpty())
                texts << item.Text;
    return texts;
}

// Preview saves what the clerk typed and prints the order, and the requisition, through the
// company's default template of its kind: the document's number and its item come out; an order
// whose save is refused prints nothing.
TEST_F(PurchaseListsFormTest, PreviewSavesAndPrintsTheOrderAndTheRequisitionThroughTheirTemplates)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Commit();
    int prints = 0;
    bool toPreview = false;
    QStringList printed;
    SetInventoryPrintHook([&](TfrxReport& r, bool preview) {
        ++prints;
        toPreview = preview;
        printed = PrintedTexts(r);
    });
    struct Unhook {
        ~Unhook() { SetInventoryPrintHook({}); }
    } unhook;

    auto req = Shown(std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, -1));
    EXPECT_GT(req->Module().Header().TemplateID, 0);
    const QString reqNo = req->edtReqNo->text();
    req->DBGrid1->setFocus();
    req->DBGrid1->setCurrentCell(0, TfrmRequisition::ColItem);
    // The template lays the columns out: the clerk goes to the quantity as it shows it.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Type(5000));
    req->DBGrid1->setCurrentCell(0, TfrmRequisition::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("4")).Key(Qt::Key_Tab).Type(5000));
    req->btnPreview->click();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(prints, 1);
    EXPECT_TRUE(toPreview);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from REQUISITION")), C("1"));
    EXPECT_TRUE(printed.join(u'\n').contains(reqNo)) << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("A"))) << printed.join(u'|').toStdString();
    req.reset();

    auto order = Shown(std::make_unique<TfrmPurchaseOrder>(nullptr, Db.get(), Clerk, -1));
    EXPECT_GT(order->Module().Header().TemplateID, 0);
    const QString poNo = order->edtPONo->text();
    order->cbVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P")).Type(3000));
    order->DBGrid1->setFocus();
    order->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Type(5000));
    order->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2")).Key(Qt::Key_Tab).Type(5000));
    order->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColPrice);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("500")).Key(Qt::Key_Tab).Type(5000));
    // Freight without its account is refused at the save: nothing is stored nor printed.
    order->edtFreight->setFocus();
    order->edtFreight->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("5")).Key(Qt::Key_Tab).Type(3000));
    Dialogs.Answer(mrOk);
    order->btnPreview->click();
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("0"));
    order->edtFreight->setFocus();
    order->edtFreight->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("0")).Key(Qt::Key_Tab).Type(3000));
    const int before = int(Dialogs.Messages().size());
    order->btnPreview->click();
    EXPECT_EQ(int(Dialogs.Messages().size()), before) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(prints, 2);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("1"));
    EXPECT_TRUE(printed.join(u'\n').contains(poNo)) << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("B"))) << printed.join(u'|').toStdString();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmTemplatePriview") && w->isVisible())
            w->close();
}

} // namespace

namespace {

// The order list shows the orders on process at first; the status boxes, the vendor and the
// currency filter it, the caption saying so; a click on a title sorts by that column and a
// second turns it round; the number is found as the clerk types it, a key that finds none taken
// back.
TEST_F(PurchaseListsFormTest, TheOrderListIsFilteredByStatusVendorAndCurrencySortedAndSearched)
{
    struct Order {
        int vendor;
        const char* price;
        const char* description;
    };
    const Order orders[] = {{Vendor, "1000", "Semen gudang"}, {Vendor, "3000", "Pasir"}, {DollarVendor, "2", "Mesin"},
                            {Vendor, "500", "Cat tembok"}};
    std::vector<int> ids;
    std::vector<QString> numbers;
    for (const Order& o : orders) {
        TdmPurchaseOrder dm(nullptr, Clerk, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenOrder(-1);
        dm.SetVendorID(o.vendor);
        if (o.vendor == DollarVendor)
            dm.SetRate(C("15000"));
        dm.SetPODate(TDateTime(March5.Value() + double(ids.size())));
        dm.SetDescription(QString::fromLatin1(o.description));
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, C("1"));
        dm.SetLinePrice(i, C(o.price));
        dm.SaveAndCommit();
        ids.push_back(dm.Header().POID);
        numbers.push_back(dm.Header().PONo);
    }
    // The second closed, the fourth fully received.
    ExecCommit(QStringLiteral("update PO set CLOSED = 1 where POID = %1").arg(ids[1]));
    ExecCommit(QStringLiteral("update PO set PROCEED = 1, CLOSED = 1 where POID = %1").arg(ids[3]));
    auto list = Shown(std::make_unique<TfrmPurchaseOrders>(nullptr, Db.get(), Clerk));
    list->chkDate->setChecked(false);
    const auto shown = [&] {
        QStringList texts;
        for (int r = 0; r < list->DBGrid->rowCount(); ++r)
            texts << list->DBGrid->item(r, TfrmPurchaseOrders::ColNumber)->text();
        return texts;
    };
    EXPECT_EQ(list->cbStatprocess->text(), QStringLiteral("Dalam Proses"));
    EXPECT_EQ(list->DBGrid->horizontalHeaderItem(TfrmPurchaseOrders::ColDPUsed)->text(), QStringLiteral("Uang Muka Terpakai"));
    EXPECT_EQ(list->edtFindCode->placeholderText(), QStringLiteral("< No. Faktur >"));
    // On process only, the latest first.
    EXPECT_EQ(shown(), (QStringList{numbers[2], numbers[0]}));
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Pesanan Pembelian [Tersaring]"));
    EXPECT_EQ(list->DBGrid->item(0, TfrmPurchaseOrders::ColCurrency)->text(), QStringLiteral("USD"));
    list->cbStatprocess->click();
    list->cbStatClosed->click();
    EXPECT_EQ(shown(), QStringList{numbers[1]});
    list->cbStatClosed->click();
    list->cbFullRecv->click();
    EXPECT_EQ(shown(), QStringList{numbers[3]});
    list->cbFullRecv->click();
    EXPECT_TRUE(shown().isEmpty());
    for (QCheckBox* box : {list->cbStatprocess, list->cbStatClosed, list->cbFullRecv})
        box->click();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Pesanan Pembelian"));
    EXPECT_EQ(shown(), (QStringList{numbers[3], numbers[2], numbers[1], numbers[0]}));

    // The vendor and the currency chosen with the keyboard.
    list->cboCurrency->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("USD")).Type(3000));
    EXPECT_EQ(shown(), QStringList{numbers[2]});
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Pesanan Pembelian [Tersaring]"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Home).Type(3000));
    list->cboVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("CV")).Type(3000));
    EXPECT_EQ(shown(), (QStringList{numbers[3], numbers[1], numbers[0]}));

    // A click on the amount's title sorts by it in the direction the list had (the latest date
    // first: the largest amount first); a second click turns it round.
    QHeaderView* titles = list->DBGrid->horizontalHeader();
    const auto clickTitle = [&](int column) {
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + titles->sectionSize(column) / 2,
                                 titles->height() / 2));
    };
    clickTitle(TfrmPurchaseOrders::ColAmount);
    EXPECT_EQ(shown(), (QStringList{numbers[1], numbers[0], numbers[3]}));
    clickTitle(TfrmPurchaseOrders::ColAmount);
    EXPECT_EQ(shown(), (QStringList{numbers[3], numbers[0], numbers[1]}));
    // The vendor's title keeps the direction too.
    clickTitle(TfrmPurchaseOrders::ColVendor);
    EXPECT_EQ(titles->sortIndicatorOrder(), Qt::AscendingOrder);
    EXPECT_EQ(titles->sortIndicatorSection(), int(TfrmPurchaseOrders::ColVendor));
    clickTitle(TfrmPurchaseOrders::ColVendor);
    clickTitle(TfrmPurchaseOrders::ColAmount);
    EXPECT_EQ(shown(), (QStringList{numbers[1], numbers[0], numbers[3]}));
    clickTitle(TfrmPurchaseOrders::ColAmount);
    // The list is at least 310 pixels high.
    EXPECT_GE(list->minimumHeight(), 310);

    // The number found as it is typed, the list sorted by number for it; a key that finds none
    // is taken back.
    list->edtFindCode->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(numbers[1]).Type(3000));
    EXPECT_EQ(shown(), (QStringList{numbers[0], numbers[1], numbers[3]}));
    EXPECT_EQ(list->DBGrid->currentRow(), 1);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Z")).Type(3000));
    EXPECT_EQ(list->edtFindCode->text(), numbers[1]);
    list->edtFindDesc->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("cat")).Type(3000));
    EXPECT_EQ(list->DBGrid->currentRow(), 2);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ShotOfWindow(list.get(), "purchase-orders-filtered");

    // The dates show as the preferences say.
    coretest::SettingsSandbox sandbox;
    TRegIniFile(QString::fromLatin1(KestrovaRegistryKey))
        .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("DateFormat"), QStringLiteral("dd-mm-yyyy"));
    list->btnRefresh->click();
    ASSERT_GT(list->DBGrid->rowCount(), 0);
    for (int r = 0; r < list->DBGrid->rowCount(); ++r) {
        const TDateTime day(Read(QStringLiteral("select datediff(day from cast('1899-12-30' as date) to PODATE) from PO "
                                                "where PONO = '%1'")
                                     .arg(list->DBGrid->item(r, TfrmPurchaseOrders::ColNumber)->text()))
                                .ToDouble());
        EXPECT_EQ(list->DBGrid->item(r, TfrmPurchaseOrders::ColDate)->text(), FormatDateTime(QStringLiteral("dd-mm-yyyy"), day));
    }
}

// The purchase invoice list shows the newest bills first; a bill and a receipt of goods deleted
// from their lists leave their deletion in the transaction history under their own kinds.
TEST_F(PurchaseListsFormTest, TheInvoiceListShowsTheNewestFirstAndItsDeletionsAreInTheHistory)
{
    const int older = SavedInvoice("B", "1", "1000");
    auto later = Invoice({{"B", "2", "1000"}});
    later->SetInvoiceDate(EncodeDate(2026, 3, 6));
    later->SaveAndCommit();
    const int newer = later->Header().APInvoiceID;
    const QString newerNo = later->Header().SequenceNo;
    later.reset();
    auto receipt = Invoice({{"A", "1", "1000"}}, Vendor, true);
    receipt->SaveAndCommit();
    const int receiptID = receipt->Header().APInvoiceID;
    const QString receiptNo = receipt->Header().SequenceNo;
    receipt.reset();

    ScriptedDialogs dialogs;
    auto invoices = Shown(std::make_unique<TfrmAPInvoices>(nullptr, Db.get(), Clerk, true));
    invoices->chkDate->setChecked(false);
    invoices->cbOutstand->setChecked(false);
    ASSERT_EQ(invoices->Rows().size(), 2u);
    EXPECT_EQ(invoices->Rows()[0].ID, newer);
    EXPECT_EQ(invoices->Rows()[1].ID, older);
    invoices->DBGrid->setFocus();
    invoices->DBGrid->setCurrentCell(0, 0);
    dialogs.Answer(mrYes);
    invoices->btnDelete->click();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(newer)), 0)
        << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TRANSHISTORY where KINDCODE = 80 and STATUS = 2 and DOCUMENTNO = '%1'")
                       .arg(newerNo)),
              1);
    invoices.reset();

    auto receipts = Shown(std::make_unique<TfrmAPInvoices>(nullptr, Db.get(), Clerk, false));
    receipts->chkDate->setChecked(false);
    receipts->cbOutstand->setChecked(false);
    ASSERT_EQ(receipts->Rows().size(), 1u);
    receipts->DBGrid->setFocus();
    receipts->DBGrid->setCurrentCell(0, 0);
    dialogs.Answer(mrYes);
    receipts->btnDelete->click();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(receiptID)), 0)
        << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TRANSHISTORY where KINDCODE = 135 and STATUS = 2 and DOCUMENTNO = "
                                  "'%1'")
                       .arg(receiptNo)),
              1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEMHIST where ITEMNO = 'A'")), 0);

    // A bill another user deleted meanwhile is refused as such and nothing is written.
    TdmAPInvoices bills(nullptr, false, Clerk, nullptr, Db.get());
    bills.ConnectDatabase();
    const int history = Rows(QStringLiteral("select count(*) from TRANSHISTORY"));
    EXPECT_EQ(MessageOf([&] { bills.DeleteInvoice(newer); }), MSG_DATAHASDELETE.Text());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TRANSHISTORY")), history);
    bills.DeleteInvoice(older);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from TRANSHISTORY")), history + 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV")), 0);
}

// A receipt of goods that follows its bills, billed twice: deleting the first bill in the list
// takes the receipt to the cost the other bill billed and posts that bill again at it, so that
// nothing is left on unbilled goods for what it billed and no difference stays booked; deleting
// the last bill leaves the receipt as it is.
TEST_F(PurchaseListsFormTest, DeletingABillInTheListRepricesTheReceiptItBilled)
{
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('DIFFUNBILLED', '5101')"));
    Commit();
    auto ri = Invoice({{"A", "10", "1000"}}, Vendor, true);
    ri->SetUpdateByBillType(0);
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    const int riGL = ri->Header().GLHistID;
    ri.reset();
    const auto bill = [&](const char* qty, const char* price) {
        auto b = Module();
        b->SetInvoiceIsTaxable(false);
        b->CopyReceiveItem(riID);
        b->SetLineQuantity(0, C(qty));
        b->SetLinePrice(0, C(price));
        b->SaveAndCommit();
        return std::pair{b->Header().APInvoiceID, b->Header().GLHistID};
    };
    const auto [firstID, firstGL] = bill("4", "1100");
    const auto [secondID, secondGL] = bill("6", "1200");
    const auto price = [&] { return Read(QStringLiteral("select BrutoUnitPrice from APItmDet where APInvoiceID = %1").arg(riID)); };
    // The first bill alone re-priced the receipt; the second posted its difference.
    EXPECT_EQ(price(), C("1100"));
    EXPECT_EQ(JournalAmount(secondGL, Accounts::COGS), C("600"));
    ExpectBooksBalance();

    auto invoices = Shown(std::make_unique<TfrmAPInvoices>(nullptr, Db.get(), Clerk, true));
    invoices->chkDate->setChecked(false);
    invoices->cbOutstand->setChecked(false);
    ASSERT_EQ(invoices->Rows().size(), 2u);
    const auto select = [&](int id) {
        for (int i = 0; i < int(invoices->Rows().size()); ++i)
            if (invoices->Rows()[size_t(i)].ID == id)
                invoices->DBGrid->setCurrentCell(i, 0);
    };
    invoices->DBGrid->setFocus();
    select(firstID);
    Dialogs.Answer(mrYes);
    invoices->btnDelete->click();
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(firstID)), 0)
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(price(), C("1200"));
    EXPECT_EQ(JournalAmount(riGL, Accounts::Inventory), C("12000"));
    EXPECT_EQ(Read(QStringLiteral("select max(Cost) from ItemHist where ItemNo = 'A'")), C("1200"));
    EXPECT_EQ(Read(QStringLiteral("select min(Cost) from ItemHist where ItemNo = 'A'")), C("1200"));
    // The other bill takes its goods off unbilled goods at that cost, with no difference.
    const int repostedGL = JournalOf(Posted::PurchaseInvoice, secondID);
    EXPECT_EQ(JournalAmount(repostedGL, Accounts::COGS), Currency());
    EXPECT_EQ(JournalAmount(repostedGL, Accounts::Unbilled), C("7200"));
    EXPECT_EQ(Balance(Accounts::Unbilled), C("-4800"));
    EXPECT_EQ(Balance(Accounts::COGS), Currency());
    ExpectBooksBalance();

    // Without a bill left the receipt keeps the price it has.
    ASSERT_EQ(invoices->Rows().size(), 1u);
    select(secondID);
    Dialogs.Answer(mrYes);
    invoices->btnDelete->click();
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from APINV where POSTED = 1")), 0)
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(price(), C("1200"));
    EXPECT_EQ(Balance(Accounts::Unbilled), C("-12000"));
    ExpectBooksBalance();
}

// Receipts of goods that follow the bills of their own month: deleting the bill a receipt
// followed takes it to the cost its other bill of the month billed, the other bill posted again
// without its difference; a receipt that a bill of a later month still bills keeps its price,
// the later bill's difference standing against it.
TEST_F(PurchaseListsFormTest, DeletingABillRepricesAReceiptThatFollowsTheBillsOfItsMonth)
{
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('DIFFUNBILLED', '5101')"));
    Commit();
    const auto receipt = [&](const char* item) {
        auto ri = Invoice({{item, "10", "1000"}}, Vendor, true);
        ri->SetUpdateByBillType(2);
        ri->SaveAndCommit();
        return std::pair{ri->Header().APInvoiceID, ri->Header().GLHistID};
    };
    const auto bill = [&](int riID, const char* qty, const char* price, TDateTime date) {
        auto b = Module();
        b->SetInvoiceIsTaxable(false);
        b->SetInvoiceDate(date);
        b->CopyReceiveItem(riID);
        b->SetLineQuantity(0, C(qty));
        b->SetLinePrice(0, C(price));
        b->SaveAndCommit();
        return b->Header().APInvoiceID;
    };
    const auto price = [&](int riID) {
        return Read(QStringLiteral("select BrutoUnitPrice from APItmDet where APInvoiceID = %1").arg(riID));
    };
    const TDateTime march20 = EncodeDate(2026, 3, 20), april2 = EncodeDate(2026, 4, 2);
    // A: two bills in March; B: one in March, one in April.
    const auto [aID, aGL] = receipt("A");
    const int aFirst = bill(aID, "4", "1100", March5);
    const int aSecond = bill(aID, "6", "1200", march20);
    const auto [bID, bGL] = receipt("B");
    const int bFirst = bill(bID, "4", "1100", March5);
    const int bLater = bill(bID, "6", "1200", april2);
    EXPECT_EQ(price(aID), C("1100"));
    EXPECT_EQ(price(bID), C("1100"));
    EXPECT_EQ(Balance(Accounts::COGS), C("1200"));
    ExpectBooksBalance();

    auto invoices = Shown(std::make_unique<TfrmAPInvoices>(nullptr, Db.get(), Clerk, true));
    invoices->chkDate->setChecked(false);
    invoices->cbOutstand->setChecked(false);
    ASSERT_EQ(invoices->Rows().size(), 4u);
    const auto remove = [&](int id) {
        invoices->DBGrid->setFocus();
        for (int i = 0; i < int(invoices->Rows().size()); ++i)
            if (invoices->Rows()[size_t(i)].ID == id)
                invoices->DBGrid->setCurrentCell(i, 0);
        Dialogs.Answer(mrYes);
        invoices->btnDelete->click();
        ASSERT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(id)), 0)
            << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    };
    remove(aFirst);
    EXPECT_EQ(price(aID), C("1200"));
    EXPECT_EQ(JournalAmount(aGL, Accounts::Inventory), C("12000"));
    EXPECT_EQ(Read(QStringLiteral("select min(Cost) from ItemHist where ItemNo = 'A'")), C("1200"));
    EXPECT_EQ(Read(QStringLiteral("select max(Cost) from ItemHist where ItemNo = 'A'")), C("1200"));
    const int repostedGL = JournalOf(Posted::PurchaseInvoice, aSecond);
    EXPECT_EQ(JournalAmount(repostedGL, Accounts::COGS), Currency());
    EXPECT_EQ(JournalAmount(repostedGL, Accounts::Unbilled), C("7200"));
    ExpectBooksBalance();

    remove(bFirst);
    EXPECT_EQ(price(bID), C("1100"));
    EXPECT_EQ(JournalAmount(bGL, Accounts::Inventory), C("11000"));
    EXPECT_EQ(Read(QStringLiteral("select max(Cost) from ItemHist where ItemNo = 'B'")), C("1100"));
    const int laterGL = JournalOf(Posted::PurchaseInvoice, bLater);
    EXPECT_EQ(JournalAmount(laterGL, Accounts::COGS), C("600"));
    EXPECT_EQ(JournalAmount(laterGL, Accounts::Unbilled), C("6600"));
    // Unbilled goods hold what no bill takes off any more: 4 of A at 1200, 4 of B at 1100.
    EXPECT_EQ(Balance(Accounts::Unbilled), C("-9200"));
    EXPECT_EQ(Balance(Accounts::COGS), C("600"));
    ExpectBooksBalance();
}

// The recurring template a bill was made from is held while the bill is deleted: another clerk
// editing it stops the deletion with nothing changed; a template deleted meanwhile does not.
TEST_F(PurchaseListsFormTest, DeletingABillHoldsItsRecurringTemplate)
{
    const int id = SavedInvoice("B", "1", "1000");
    Exec(QStringLiteral("insert into RECURRING (ID, RECURRINGNO, TRANSTYPE, PERSONID, STATUS) values (5, 'R-5', 80, 20, 0)"));
    Exec(QStringLiteral("insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, STATUS, INVOICEID) values (5, 1, "
                        "'2026-03-05', 1, %1)")
             .arg(id));
    Exec(QStringLiteral("update APINV set RECURRINGID = 5 where APINVOICEID = %1").arg(id));
    Commit();

    TIBTransaction other;
    other.SetDefaultDatabase(Db.get());
    other.StartTransaction();
    TIBSQL held;
    held.SetDatabase(Db.get());
    held.SetTransaction(&other);
    ExecSQLValues(held, QStringLiteral("update RECURRING set RECURRINGNO = 'R-5b' where ID = 5"), {});
    held.Close();
    TdmAPInvoices bills(nullptr, false, Clerk, nullptr, Db.get());
    bills.ConnectDatabase();
    EXPECT_EQ(MessageOf([&] { bills.DeleteInvoice(id); }), MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(id)), 1);
    EXPECT_EQ(Rows(QStringLiteral("select STATUS from RECURRINGDETAIL where ID = 5 and SEQ = 1")), 1);
    ExecSQLValues(held, QStringLiteral("delete from RECURRINGDETAIL where ID = 5"), {});
    ExecSQLValues(held, QStringLiteral("delete from RECURRING where ID = 5"), {});
    held.Close();
    other.Commit();
    bills.DeleteInvoice(id);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(id)), 0);
    ExpectBooksBalance();
}

} // namespace

// What another user saves marks the invoice, receipt and return lists stale: none of them reads
// again by the event or when it is activated; Refresh (F5) reads it and takes the mark away.
TEST_F(PurchaseListsFormTest, AnotherUsersChangeMarksTheInvoiceReceiptAndReturnListsUntilRefreshed)
{
    const int bill = SavedInvoice("B", "1", "1000");
    auto receipt = Invoice({{"A", "1", "1000"}}, Vendor, true);
    receipt->SaveAndCommit();
    const int received = receipt->Header().APInvoiceID;
    receipt.reset();
    Exec(QStringLiteral("update APINV set DESCRIPTION = 'Lama' where APINVOICEID in (%1, %2)").arg(bill).arg(received));
    Commit();

    auto invoices = Shown(std::make_unique<TfrmAPInvoices>(nullptr, Db.get(), Clerk, true));
    auto receipts = Shown(std::make_unique<TfrmAPInvoices>(nullptr, Db.get(), Clerk, false));
    auto returns = Shown(std::make_unique<TfrmDebitMemos>(nullptr, Db.get(), Clerk));
    for (TfrmAPInvoices* list : {invoices.get(), receipts.get()}) {
        list->chkDate->setChecked(false);
        list->cbOutstand->setChecked(false);
        ASSERT_TRUE(WaitFor([&] { return !list->Events()->AwaitingFirstAnswer(); }));
        ASSERT_EQ(list->Rows().size(), 1u);
    }
    ASSERT_TRUE(WaitFor([&] { return returns->Module().Events() && !returns->Module().Events()->AwaitingFirstAnswer(); }));
    const QString invoicesCaption = invoices->windowTitle();
    const QString returnsCaption = returns->windowTitle();
    const auto description = [](TfrmAPInvoices* list) {
        return list->DBGrid->item(0, TfrmAPInvoices::ColDescription)->text();
    };
    EXPECT_FALSE(invoices->IsStale());
    EXPECT_FALSE(receipts->IsStale());
    EXPECT_FALSE(returns->IsStale());
    {
        SecondUser other(Company.Path(), QStringLiteral("update APINV set DESCRIPTION = 'Baru' where APINVOICEID in (%1, %2)")
                                             .arg(bill)
                                             .arg(received));
        other.Commit();
    }
    ASSERT_TRUE(WaitFor([&] { return invoices->IsStale() && receipts->IsStale() && returns->IsStale(); }));
    EXPECT_EQ(invoices->windowTitle(), STR_LISTNEEDREFRESH.Text());
    // Neither the event nor the activation read the lists again.
    for (TfrmAPInvoices* list : {receipts.get(), invoices.get()}) {
        list->activateWindow();
        QApplication::setActiveWindow(list);
        WaitFor([&] { return list->isActiveWindow(); }, 1000);
        EXPECT_EQ(description(list), QStringLiteral("Lama"));
        EXPECT_TRUE(list->IsStale());
    }
    invoices->DBGrid->setFocus();
    QTest::keyClick(invoices->DBGrid, Qt::Key_F5);
    EXPECT_FALSE(invoices->IsStale());
    EXPECT_EQ(invoices->windowTitle(), invoicesCaption);
    EXPECT_EQ(description(invoices.get()), QStringLiteral("Baru"));
    EXPECT_TRUE(receipts->IsStale());
    receipts->btnRefresh->click();
    EXPECT_FALSE(receipts->IsStale());
    EXPECT_EQ(description(receipts.get()), QStringLiteral("Baru"));
    returns->btnRefresh->click();
    EXPECT_FALSE(returns->IsStale());
    EXPECT_EQ(returns->windowTitle(), returnsCaption);
}
