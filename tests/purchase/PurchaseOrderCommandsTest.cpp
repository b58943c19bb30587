// The commands of the purchase-order and requisition windows, worked as a clerk works them on a
// new (Indonesian) installation: the order's down-payment invoice and the invoice made from it on
// the purchase-invoice page, refused where the order or the clerk's rights do not allow them;
// memorized orders and requisitions kept and taken back through their dialogs; lines from a
// contractor project's jobs and budget items ticked in their selections; requisitions ticked in
// a list; and the searches the grid cells open, typed into while they stand on the screen.

#include "PurchaseOrderFixture.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "inventory/ItemSearchForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "ui/ProjectSelectionForm.h"
#include "ui/SearchForms.h"
#include "purchase/APInvoiceForm.h"
#include "purchase/PurchaseOrderForm.h"
#include "purchase/RequisitionForm.h"
#include "sales/SalesFormText.h"
#include "ui/ShowPage.h"
#include "support/ClerkKeyboard.h"
#include "support/ItemSearchClerk.h"
#include "support/LayoutFaults.h"
#include "support/ScopedPreferences.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "shell/ResourceStringUnit.h"

#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace ProjectResourceString;
using namespace purchasetest;
using namespace testsupport;

namespace {

struct OpenedPage {
    QString Page, IDText;
    TParamData Params;
};

class PurchaseOrderCommandsTest : public PurchaseOrderTest {
protected:
    void SetUp() override
    {
        PurchaseOrderTest::SetUp();
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1503', "
                            "'Uang muka pembelian', 8, 1)"));
        // The items as the item list keeps them, for the item search to list them.
        Exec(QStringLiteral("update ITEM set LFT = 2, RGT = 3 where ITEMNO = 'A'"));
        Exec(QStringLiteral("update ITEM set LFT = 4, RGT = 5 where ITEMNO = 'B'"));
        Commit();
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        Preferences = std::make_unique<ScopedPreferences>(Q());
        GetPreferenceData()->MultiDepartment = true;
        GetPreferenceData()->MultiProject = true;
        GetPreferenceData()->MultiUnit = true;
    }
    void TearDown() override
    {
        Invoice.reset();
        Req.reset();
        Form.reset();
        Preferences.reset();
        Messages.RestoreLanguage();
        PurchaseOrderTest::TearDown();
    }
    template <class F>
    void Show(F* form)
    {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void Open(int poID = -1)
    {
        Form = std::make_unique<TfrmPurchaseOrder>(nullptr, Db.get(), Clerk, poID);
        Form->OpenPage = [this](const QString& page, const QString& id, const TParamData& params) {
            Pages.push_back({page, id, params});
        };
        Show(Form.get());
    }
    void OpenRequisition(int reqID = -1)
    {
        Req = std::make_unique<TfrmRequisition>(nullptr, Db.get(), Clerk, reqID);
        Show(Req.get());
    }
    // The purchase-invoice page as it opens for what the order window asked.
    void OpenInvoicePage(const OpenedPage& page)
    {
        Invoice = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, -1,
                                                  page.Page == QLatin1String("TShowPage_ReceiptItem"), page.Params.Int1,
                                                  page.Params.Int2, page.Params.Text1, page.Params.Int5);
        Show(Invoice.get());
    }
    bool PickVendor()
    {
        Form->cbVendor->setFocus();
        return ClerkKeyboard().Text(QStringLiteral("P")).Type(3000);
    }
    bool TypeLine(int row, const QString& item, const QString& quantity, const QString& price)
    {
        Form->DBGrid1->setFocus();
        Form->DBGrid1->setCurrentCell(row, TfrmPurchaseOrder::ColItem);
        return ClerkKeyboard()
            .Text(item)
            .Key(Qt::Key_Tab)
            .Key(Qt::Key_Tab)
            .Text(quantity)
            .Key(Qt::Key_Tab)
            .Key(Qt::Key_Tab)
            .Text(price)
            .Key(Qt::Key_Return)
            .Type(5000);
    }
    // A command that opens a dialog, run as a click runs it: once the event loop turns, so that
    // the keys that follow go into the dialog it shows.
    static void Later(std::function<void()> command) { QMetaObject::invokeMethod(qApp, std::move(command), Qt::QueuedConnection); }
    static void LaterChoose(QAction* choice) { Later([choice] { choice->trigger(); }); }
    static QAction* Choice(const TChoiceButton& button, int index) { return button.Choices.at(size_t(index)); }
    // The caption as the button shows it (its access key underlined, not typed).
    QString MakeInvoiceCaption() const { return Form->MakeInvoiceButton.Button->text().remove(QLatin1Char('&')); }
    QString Shown() const { return Dialogs.Messages().join(QStringLiteral(" / ")); }
    // The modal dialog on the screen of the class, once it shows.
    template <class D>
    static D* ShownDialog()
    {
        D* found = nullptr;
        QTest::qWaitFor([&] {
            found = qobject_cast<D*>(QApplication::activeModalWidget());
            return found && found->isVisible();
        }, 3000);
        return found;
    }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    std::unique_ptr<ScopedPreferences> Preferences;
    std::unique_ptr<TfrmPurchaseOrder> Form;
    std::unique_ptr<TfrmRequisition> Req;
    std::unique_ptr<TfrmAPInvoice> Invoice;
    std::vector<OpenedPage> Pages;
};

// An order of 10 A at 1,000 with its 10 % tax: the clerk asks for a down payment before the order
// has its down-payment account (refused, nothing saved), picks the account and asks again: the
// order is saved and the purchase-invoice page enters its down-payment invoice, where half of
// the order is typed and saved. Make Invoice then bills what the order has outstanding, taking
// the down payment; once billed whole the order refuses another invoice. A clerk without the
// right to receive items is refused the receipt.
TEST_F(PurchaseOrderCommandsTest, TheOrderOpensItsDownPaymentInvoiceAndItsInvoiceOnThePurchaseInvoicePage)
{
    ExecCommit(QStringLiteral("update USERS set RECEIVEITEMC = 0, PURCHASEC = 1 where USERID = 1"));
    Open();
    EXPECT_EQ(Form->btnDownPayment->text(), QStringLiteral("Uang Muka"));
    EXPECT_EQ(MakeInvoiceCaption(), QStringLiteral("Penerimaan Barang"));
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("1000")));
    Dialogs.Answer(mrOk);
    Form->btnDownPayment->click();
    EXPECT_EQ(Shown(), Format(MSG_ERROR_EMPTY.Text(), {STR_DP_ACCNT.Text()}));
    EXPECT_TRUE(Form->cboDPAccount->hasFocus());
    EXPECT_TRUE(Form->Module().IsNewOrder());
    EXPECT_TRUE(Pages.empty());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO")), 0);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1503")).Type(3000));
    Form->btnDownPayment->click();
    ASSERT_EQ(Pages.size(), 1u) << Shown().toStdString();
    const int poID = Form->Module().Header().POID;
    const QString poNo = Form->Module().Header().PONo;
    EXPECT_FALSE(Form->Module().IsNewOrder());
    EXPECT_EQ(Pages[0].Page, QStringLiteral("TShowPage_PurchaseInvoice"));
    EXPECT_EQ(Pages[0].IDText, QStringLiteral("-1"));
    EXPECT_EQ(Pages[0].Params.Int1, Vendor);
    EXPECT_EQ(Pages[0].Params.Int5, poID);

    OpenInvoicePage(Pages[0]);
    ASSERT_EQ(Invoice->Module().LineCount(), 1);
    EXPECT_EQ(Invoice->Module().Line(0).ItemNo, QStringLiteral("-1"));
    EXPECT_EQ(Invoice->Module().Line(0).POID, poID);
    EXPECT_TRUE(Invoice->Module().Header().IsDownPayment);
    Invoice->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("UM-7")).Key(Qt::Key_Tab).Type(3000));
    Invoice->DBGrid2->setFocus();
    Invoice->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColPrice);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("5500")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Shown().toStdString();
    EXPECT_FALSE(Invoice->Module().IsNewDocument());
    Invoice.reset();
    EXPECT_EQ(Read(QStringLiteral("select DP from PO where POID = %1").arg(poID)), C("5500"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from APINV where ISDPPO = 1")), C("5500"));

    // A receipt is not this clerk's to enter: refused, nothing opened.
    Pages.clear();
    Dialogs.Answer(mrOk);
    Choice(Form->MakeInvoiceButton, TfrmPurchaseOrder::MakeReceiveItem)->trigger();
    EXPECT_TRUE(Pages.empty());
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[1], strMsg.Text());

    // The purchase invoice of what the order has outstanding, with the down payment it used.
    Choice(Form->MakeInvoiceButton, TfrmPurchaseOrder::MakePurchaseInvoice)->trigger();
    EXPECT_EQ(MakeInvoiceCaption(), QStringLiteral("Faktur Pembelian"));
    ASSERT_EQ(Pages.size(), 1u) << Shown().toStdString();
    EXPECT_EQ(Pages[0].Page, QStringLiteral("TShowPage_PurchaseInvoice"));
    EXPECT_EQ(Pages[0].Params.Int1, Vendor);
    EXPECT_EQ(Pages[0].Params.Int2, 0);
    EXPECT_EQ(Pages[0].Params.Text1, poNo);
    OpenInvoicePage(Pages[0]);
    ASSERT_EQ(Invoice->Module().LineCount(), 1);
    EXPECT_EQ(Invoice->Module().Line(0).POID, poID);
    EXPECT_EQ(Invoice->Module().Line(0).Quantity, C("10"));
    ASSERT_EQ(Invoice->Module().DownPayments().size(), 1u);
    EXPECT_EQ(Invoice->Module().Header().Owing, C("5500"));
    Invoice->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("F-8")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 2) << Shown().toStdString();
    Invoice.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYRECV from PODET where POID = %1").arg(poID)), C("10"));
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from PO where POID = %1").arg(poID)), C("5500"));

    // Billed whole: the button now shows the order closed to invoices.
    Pages.clear();
    Dialogs.Answer(mrOk);
    Form->MakeInvoiceButton.Button->click();
    EXPECT_TRUE(Pages.empty());
    ASSERT_EQ(Dialogs.Messages().size(), 3);
    EXPECT_EQ(Dialogs.Messages()[2], Format(SalesFormText::ORDER_ALREADY_CLOSED.Text(), {poNo}));
    // ... and no down payment any more.
    Form.reset();
    Open(poID);
    EXPECT_FALSE(Form->btnDownPayment->isEnabled());
    ShotOfWindow(Form.get(), "purchase-order-commands");
}

// The clerk memorizes a saved order in the memorize dialog (number, Tab, description, Tab to OK,
// Space) and a new order takes it back from the list of memorized orders (Space ticks it, Enter
// is OK); a new order without vendor is refused the list. The requisition does the same with its
// own kind of memorized transaction.
TEST_F(PurchaseOrderCommandsTest, MemorizedOrdersAndRequisitionsAreKeptAndTakenBackThroughTheirDialogs)
{
    Open();
    EXPECT_EQ(Form->MemorizeButton.Button->text(), QStringLiteral("Ambil dari Memori"));
    Dialogs.Answer(mrOk);
    Form->MemorizeButton.Button->click();
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(MSG_ERROR_EMPTY.Text(), {STR_VENDOR.Text()}));
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("250")));
    ASSERT_TRUE(TypeLine(1, QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("900")));
    LaterChoose(Choice(Form->MemorizeButton, 1));
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([] { ShotOfWindow(QApplication::activeModalWidget(), "memorize-order"); })
                    .Text(QStringLiteral("BULANAN"))
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("Pesanan bulanan"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Space)
                    .Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Shown().toStdString();
    EXPECT_FALSE(Form->Module().IsNewOrder());
    EXPECT_EQ(Form->MemorizeButton.Button->text(), QStringLiteral("Memorikan Transaksi"));
    EXPECT_EQ(Text(QStringLiteral("select MEMORIZENO || '|' || DESCRIPTION || '|' || TRANSTYPE from MEMORIZEDETAIL")),
              QStringLiteral("BULANAN|Pesanan bulanan|110"));

    Form.reset();
    Open();
    ASSERT_TRUE(PickVendor());
    LaterChoose(Choice(Form->MemorizeButton, 0));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(Form->Module().LineCount(), 2) << Shown().toStdString();
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColItem)->text(), QStringLiteral("A"));
    EXPECT_EQ(Form->Module().Line(1).Quantity, C("2"));
    EXPECT_EQ(Form->Module().Line(1).UnitPrice, C("900"));
    EXPECT_EQ(Form->lblSubTotal->text(), FormatFloat(QStringLiteral("#,##0.####"), 2800));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PODET")), 4);

    // The requisition's memorized transactions are its own.
    OpenRequisition();
    Req->DBGrid1->setFocus();
    Req->DBGrid1->setCurrentCell(0, TfrmRequisition::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Text(QStringLiteral("3"))
                    .Key(Qt::Key_Return).Type(5000));
    LaterChoose(Choice(Req->MemorizeButton, 1));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("RUTIN")).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Key(Qt::Key_Space).Type(5000));
    EXPECT_FALSE(Req->Module().IsNewRecord());
    EXPECT_EQ(Text(QStringLiteral("select TRANSTYPE from MEMORIZEDETAIL where MEMORIZENO = 'RUTIN'")), QStringLiteral("79"));
    Req.reset();
    OpenRequisition();
    LaterChoose(Choice(Req->MemorizeButton, 0));
    int offered = -1;
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([&] {
                        if (auto* choose = qobject_cast<TfrmChooseInvoice*>(QApplication::activeModalWidget()))
                            offered = choose->RowCount();
                    })
                    .Key(Qt::Key_Space)
                    .Key(Qt::Key_Return)
                    .Type(5000));
    EXPECT_EQ(offered, 1);   // only the requisition
    ASSERT_EQ(Req->Module().LineCount(), 1) << Shown().toStdString();
    EXPECT_EQ(Req->Module().Line(0).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(Req->Module().Line(0).Quantity, C("3"));
}

// With projects kept, both windows take lines from a contractor project: the clerk picks the
// project in the job selection, ticks its foundation job with Space and answers Enter; the
// order gets the job's material. The budget selection offers only what the orders have not
// taken yet; Select All takes every row shown. The requisition takes the budget the same way.
TEST_F(PurchaseOrderCommandsTest, LinesFromProjectJobsAndBudgetItemsAreTickedInTheirSelections)
{
    AddContractorProject();
    Open();
    ASSERT_TRUE(Form->FromProjectButton.Button->isVisibleTo(Form.get()));
    EXPECT_EQ(Form->FromProjectButton.Button->text(), QStringLiteral("Dari Proyek(Anggaran)"));
    ASSERT_TRUE(PickVendor());
    LaterChoose(Choice(Form->FromProjectButton, FromProjectJob));
    TfrmDataSelectionProjectFiltered* shown = nullptr;
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([&] {
                        shown = qobject_cast<TfrmDataSelectionProjectFiltered*>(QApplication::activeModalWidget());
                        if (shown)
                            shown->cboFilterValue->setFocus();
                    })
                    .Text(QStringLiteral("P"))
                    .Key(Qt::Key_Tab)
                    .Then([&] {
                        if (shown) {
                            shown->DBGrid1->setFocus();
                            ShotOfWindow(shown, "project-job-selection");
                        }
                    })
                    .Key(Qt::Key_Space)
                    .Key(Qt::Key_Return)
                    .Type(5000));
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(Form->Module().LineCount(), 1) << Shown().toStdString();
    EXPECT_EQ(Form->Module().Line(0).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(Form->Module().Line(0).Quantity, C("4"));
    EXPECT_EQ(Form->Module().Line(0).JobID, 0);   // a job of the contractor's own, not a vendor's
    EXPECT_EQ(Form->Module().Line(0).ProjectID, Project);
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("100")));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Dialogs.Messages().size(), 0) << Shown().toStdString();

    // The budget: 6 of A left after the order's 4, 5 of B; the sub-contract item K is a job's.
    Form->btnNew->click();
    ASSERT_TRUE(PickVendor());
    QStringList offered;
    LaterChoose(Choice(Form->FromProjectButton, FromProjectBudget));
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([&] {
                        shown = qobject_cast<TfrmDataSelectionProjectFiltered*>(QApplication::activeModalWidget());
                        if (shown)
                            shown->cboFilterValue->setFocus();
                    })
                    .Text(QStringLiteral("P"))
                    .Then([&] {
                        if (!shown)
                            return;
                        for (int r = 0; r < shown->RowCount(); ++r)
                            offered << shown->DBGrid1->item(r, 1)->text() + QLatin1Char('=') +
                                           shown->DBGrid1->item(r, 3)->text();
                        ShotOfWindow(shown, "project-budget-selection");
                        shown->btnSelectAll->setFocus();
                    })
                    .Key(Qt::Key_Space)
                    .Then([&] {
                        if (shown)
                            shown->btnOK->setFocus();
                    })
                    .Key(Qt::Key_Space)
                    .Type(5000));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("A=6"), QStringLiteral("B=5"), QStringLiteral("K=2")}));
    ASSERT_EQ(Form->Module().LineCount(), 3) << Shown().toStdString();
    EXPECT_EQ(Form->Module().Line(0).Quantity, C("6"));
    EXPECT_EQ(Form->Module().Line(1).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(Form->Module().Line(1).Quantity, C("5"));

    // The requisition's budget counts requisitions: all of A is left for it.
    OpenRequisition();
    ASSERT_TRUE(Req->FromProjectButton.Button->isVisibleTo(Req.get()));
    LaterChoose(Choice(Req->FromProjectButton, FromProjectBudget));
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([&] {
                        shown = qobject_cast<TfrmDataSelectionProjectFiltered*>(QApplication::activeModalWidget());
                        if (shown)
                            shown->cboFilterValue->setFocus();
                    })
                    .Text(QStringLiteral("P"))
                    .Then([&] {
                        if (shown)
                            shown->editFindItemDescription->setFocus();
                    })
                    .Text(QStringLiteral("semen"))
                    .Then([&] {
                        if (shown)
                            shown->DBGrid1->setFocus();
                    })
                    .Key(Qt::Key_Space)
                    .Key(Qt::Key_Return)
                    .Type(5000));
    ASSERT_EQ(Req->Module().LineCount(), 1) << Shown().toStdString();
    EXPECT_EQ(Req->Module().Line(0).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(Req->Module().Line(0).Quantity, C("10"));
}

// The Requisition button lists the open requisitions with something not ordered yet; the clerk
// ticks one and the order takes its lines. An ordered-up requisition is not offered again.
// The requisition's template box shows the whole name of a new company's requisition template
// ("Permintaan Pembelian"), on a large window and a small one.
TEST_F(PurchaseOrderCommandsTest, TheRequisitionsTemplateBoxShowsItsWholeName)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Commit();
    OpenRequisition();
    QComboBox* box = Req->cboTemplate;
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->currentText(), QStringLiteral("Permintaan Pembelian"));
    EXPECT_EQ(testsupport::ComboTextCutOnResize(Req.get(), box).join(u'|').toStdString(), "");
}

TEST_F(PurchaseOrderCommandsTest, RequisitionsAreTickedInTheListOfOpenOnes)
{
    {
        auto req = Requisition();
        const int i = req->AppendLine(QStringLiteral("A"));
        req->SetLineQuantity(i, C("7"));
        req->SaveAndCommit();
    }
    const QString reqNo = Text(QStringLiteral("select REQNO from REQUISITION"));
    Open();
    ASSERT_TRUE(PickVendor());
    QStringList offered;
    Later([this] { Form->btnRequisition->click(); });
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([&] {
                        if (auto* choose = qobject_cast<TfrmChooseInvoice*>(QApplication::activeModalWidget()))
                            for (int r = 0; r < choose->RowCount(); ++r)
                                offered << choose->Cell(r, 0);
                    })
                    .Key(Qt::Key_Space)
                    .Key(Qt::Key_Return)
                    .Type(5000));
    EXPECT_EQ(offered, QStringList{reqNo});
    ASSERT_EQ(Form->Module().LineCount(), 1) << Shown().toStdString();
    EXPECT_EQ(Form->Module().Line(0).Quantity, C("7"));
    // The keyboard stands on the price of the line taken: the vendor's price is typed at once.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("16000")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Form->Module().Line(0).UnitPrice, C("16000"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Read(QStringLiteral("select QTYORDERED from REQUISITIONDET")), C("7"));
    // The receipt of the saved order is the access key of "Pe&nerimaan Barang" away.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_N, Qt::AltModifier).Type(3000));
    // the button goes down and up as a click, then runs its choice
    QTest::qWaitFor([&] { return !Pages.empty(); }, 2000);
    ASSERT_EQ(Pages.size(), 1u) << Shown().toStdString();
    EXPECT_EQ(Pages[0].Page, QStringLiteral("TShowPage_ReceiptItem"));
    // Ctrl+S on the receipt before its number: the clerk is told, and the keyboard goes to the
    // number, where it is typed and saved.
    OpenInvoicePage(Pages[0]);
    Pages.clear();
    Invoice->DBGrid2->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Shown(), Format(MSG_ERROR_UPDATEDATA_1.Text(), {QStringLiteral("No. Penerimaan")}));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("SJ-7")).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Text(QStringLiteral("select INVOICENO || '|' || POSTED from APINV")), QStringLiteral("SJ-7|0"));

    Form->btnNew->click();
    ASSERT_TRUE(PickVendor());
    offered.clear();
    Later([this] { Form->btnRequisition->click(); });
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([&] {
                        if (auto* choose = qobject_cast<TfrmChooseInvoice*>(QApplication::activeModalWidget()))
                            offered << QString::number(choose->RowCount());
                    })
                    .Key(Qt::Key_Escape)
                    .Type(5000));
    EXPECT_EQ(offered, QStringList{QStringLiteral("0")});
    EXPECT_EQ(Form->Module().LineCount(), 0);
}

// The grid's cells search what they hold: Ctrl+I opens the item search on a new line and the
// item picked by its description lands in the cell, the caret on the description; Ctrl+Enter
// opens the department search and a double click the project search, each taking what the clerk
// types and Enter; Esc leaves the cell as it was. A received line keeps its item: no search. The
// requisition's grid does the same, keeps the item of a line already ordered, and opens the item
// search on a number no item has.
TEST_F(PurchaseOrderCommandsTest, TheGridCellsOpenTheirSearchesOnWhatTheClerkTypes)
{
    Open();
    ASSERT_TRUE(PickVendor());
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColItem);
    {
        // The clerk waits (a step of his own) for the search to stand on the screen.
        ItemSearchClerk clerk(QStringLiteral("Pasir"));
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_I, Qt::ControlModifier).Then([] {}).Type(8000));
        EXPECT_TRUE(clerk.Searched);
    }
    ASSERT_EQ(Form->Module().LineCount(), 1);
    EXPECT_EQ(Form->Module().Line(0).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(Form->DBGrid1->currentColumn(), int(TfrmPurchaseOrder::ColDescription));

    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColDept);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Return, Qt::ControlModifier)
                    .Then([] {
                        if (auto* search = qobject_cast<TfrmDepartment*>(QApplication::activeModalWidget()))
                            ShotOfWindow(search, "order-department-search");
                    })
                    .Text(QStringLiteral("D-5"))
                    .Key(Qt::Key_Return)
                    .Type(8000));
    EXPECT_EQ(Form->Module().Line(0).DeptID, Dept);
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColDept)->text(), QStringLiteral("D-5"));
    // Esc: the project stays empty.
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColProject);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Key(Qt::Key_Escape).Type(8000));
    EXPECT_EQ(Form->Module().Line(0).ProjectID, 0);
    const QRect cell = Form->DBGrid1->visualItemRect(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColProject));
    Later([this, cell] { QTest::mouseDClick(Form->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center()); });
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P-6")).Key(Qt::Key_Return).Type(8000));
    EXPECT_EQ(Form->Module().Line(0).ProjectID, Project);
    EXPECT_EQ(Dialogs.Messages().size(), 0) << Shown().toStdString();

    // Received lines keep their items.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    const int poID = Form->Module().Header().POID;
    {
        auto pi = Module();
        pi->GetFromPOs({Form->Module().Header().PONo});
        pi->SaveAndCommit();
    }
    Form.reset();
    Open(poID);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColItem);
    {
        ItemSearchClerk clerk(QStringLiteral("Semen"));
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Type(3000));
        EXPECT_FALSE(clerk.Searched);
    }
    EXPECT_EQ(Form->Module().Line(0).ItemNo, QStringLiteral("B"));

    // The requisition: a line of an item searched with Ctrl+I; an ordered line keeps its item.
    OpenRequisition();
    Req->DBGrid1->setFocus();
    Req->DBGrid1->setCurrentCell(0, TfrmRequisition::ColItem);
    {
        ItemSearchClerk clerk(QStringLiteral("Semen"));
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_I, Qt::ControlModifier).Then([] {}).Type(8000));
        EXPECT_TRUE(clerk.Searched);
    }
    ASSERT_EQ(Req->Module().LineCount(), 1);
    EXPECT_EQ(Req->Module().Line(0).ItemNo, QStringLiteral("A"));
    Req->DBGrid1->setCurrentCell(0, TfrmRequisition::ColDept);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Text(QStringLiteral("D-5")).Key(Qt::Key_Return)
                    .Key(Qt::Key_S, Qt::ControlModifier).Type(8000));
    EXPECT_EQ(Read(QStringLiteral("select DEPTID from REQUISITIONDET")), C("5"));
    const QString reqNo = Text(QStringLiteral("select REQNO from REQUISITION"));
    const int reqID = Rows(QStringLiteral("select REQID from REQUISITION"));
    {
        auto po = Order();
        po->ImportRequisitionLines({reqNo});
        po->SaveAndCommit();
    }
    Req.reset();
    OpenRequisition(reqID);
    Req->DBGrid1->setFocus();
    Req->DBGrid1->setCurrentCell(0, TfrmRequisition::ColItem);
    {
        ItemSearchClerk clerk(QStringLiteral("Pasir"));
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Type(3000));
        EXPECT_FALSE(clerk.Searched);
    }
    EXPECT_EQ(Req->Module().Line(0).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(Dialogs.Messages().size(), 0) << Shown().toStdString();

    // A number no item has, typed into a new line: the item search opens on it instead of a
    // refusal, and the item found there makes the line.
    Req.reset();
    OpenRequisition();
    Req->DBGrid1->setFocus();
    Req->DBGrid1->setCurrentCell(0, TfrmRequisition::ColItem);
    {
        ItemSearchClerk clerk(QStringLiteral("Pasir"), true);
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("PSR")).Key(Qt::Key_Tab).Then([] {}).Type(8000));
        EXPECT_TRUE(clerk.Searched);
        EXPECT_TRUE(clerk.Started.contains(QStringLiteral("PSR"))) << clerk.Started.toStdString();
    }
    ASSERT_EQ(Req->Module().LineCount(), 1);
    EXPECT_EQ(Req->Module().Line(0).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(Dialogs.Messages().size(), 0) << Shown().toStdString();
}

// The cells that take only some input: the unit is picked among the item's units (Down, Enter),
// the tax cell takes the company's tax letters upper-cased and drops any other, the discount
// cell drops letters.
TEST_F(PurchaseOrderCommandsTest, TheUnitTaxAndDiscountCellsTakeOnlyWhatTheyHold)
{
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("1000")));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColUnit);
    QStringList units;
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_F2)
                    .Then([&] {
                        if (auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget()))
                            for (int i = 0; i < combo->count(); ++i)
                                units << combo->itemText(i);
                    })
                    .Key(Qt::Key_Down)
                    .Key(Qt::Key_Return)
                    .Type(5000));
    EXPECT_EQ(units, (QStringList{QStringLiteral("PCS"), QStringLiteral("BOX")}));
    EXPECT_EQ(Form->Module().Line(0).ItemUnit, QStringLiteral("BOX"));
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColTax);
    QString typed;
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("xp"))
                    .Then([&] {
                        if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                            typed = editor->text();
                    })
                    .Key(Qt::Key_Tab)
                    .Type(5000));
    EXPECT_EQ(typed, QStringLiteral("P"));
    EXPECT_EQ(Form->Module().Line(0).TaxCodes, QStringLiteral("P"));
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColDiscount);
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("1a0"))
                    .Then([&] {
                        if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                            typed = editor->text();
                    })
                    .Key(Qt::Key_Tab)
                    .Type(5000));
    EXPECT_EQ(typed, QStringLiteral("10"));
    EXPECT_EQ(Form->Module().Line(0).DiscPC, QStringLiteral("10"));
    EXPECT_EQ(Dialogs.Messages().size(), 0) << Shown().toStdString();
}

} // namespace
