// The purchase invoice and vendor payment windows typed as a clerk types, on a new (Indonesian)
// installation: the vendor picked with the keyboard, the bill number, items taken from the item
// search and keyed with their quantities and units, an expense of the bill, the tax, a refused
// cell answered in a message box in between, and Ctrl+S with the cell editor still open; then a
// payment of the vendor's open bills with a discount and an allocation above the owing refused.
// What the database holds afterwards is read back; closing with typed lines asks; the printed
// forms, saved as PDF from the preview, carry the numbers and amounts.

#include "PurchaseFixture.h"

#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "support/ScopedPreferences.h"
#include "support/ClerkKeyboard.h"
#include "support/ModalWindow.h"
#include "support/PreviewWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "shell/ResourceStringUnit.h"

#include "core/ProjectResourceString.h"
#include "inventory/DocumentPrint.h"
#include "inventory/ItemSearchForm.h"
#include "ui/SalesHistoryForm.h"
#include "ui/InvoiceNoSearchForm.h"
#include "sales/SalesFormText.h"
#include "purchase/APChequeForm.h"
#include "purchase/APInvoiceForm.h"
#include "purchase/APInvoicesForm.h"
#include "purchase/ExpensesOfBillForm.h"
#include "core/PurchaseText.h"
#include "vcl/DBCtrls.h"
#include "report/Report.h"
#include "ui/ShowPage.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "templates/TemplatesDM.h"
#include "ui/DocumentPreview.h"

#include <QtCore/QStandardPaths>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtCore/QRegularExpression>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace ProjectResourceString;
using namespace purchasetest;
using namespace testsupport;

namespace {

class PurchaseEntryWindowsTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        Exec(QStringLiteral("update ITEM set PTAXCODES = 'P' where ITEMNO in ('A', 'B')"));
        Commit();
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    void TearDown() override
    {
        SetInventoryPrintHook({});
        PI.reset();
        Cheque.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmTemplatePriview"))
                w->close();
        Messages.RestoreLanguage();
        PurchaseTest::TearDown();
    }
    template <class F>
    void Show(F* form)
    {
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void OpenInvoice(int id = -1)
    {
        PI = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, id, false);
        Show(PI.get());
    }
    QString Amount(const char* v) { return FormatFloat(QStringLiteral("#,##0.####"), C(v).ToDouble()); }
    QString Dec(const char* whole, const char* fraction)
    {
        return QString::fromLatin1(whole) + FormatSettings().DecimalSeparator + QString::fromLatin1(fraction);
    }
    // The vendor and the bill number, typed.
    bool HeaderTyped(const QString& billNo)
    {
        PI->cboVendor->setFocus();
        if (!ClerkKeyboard().Text(QStringLiteral("P20")).Type(3000))
            return false;
        PI->editInvoiceNo->setFocus();
        return ClerkKeyboard().Text(billNo).Key(Qt::Key_Tab).Type(3000);
    }
    // A new payment window with the vendor typed.
    void OpenPaymentOfTheVendor()
    {
        Cheque = std::make_unique<TfrmAPCheque>(nullptr, Db.get(), -1, 0, 0, Clerk);
        Show(Cheque.get());
        Cheque->editVendorNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Key(Qt::Key_Tab).Type(3000));
    }
    // The first bill of the payment window ticked for payment.
    void TickTheFirstBill()
    {
        Cheque->DBGrid1->setFocus();
        Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Cheque->Module().Allocations().size() == 1; }, 3000));
    }
    // Two of item B typed as the invoice's first line.
    void TypeALineOfB()
    {
        PI->DBGrid2->setFocus();
        PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
        ASSERT_EQ(PI->Module().LineCount(), 1);
    }
    // An expense line of freight typed on the expense page.
    void TypeAFreightExpense(const char* amount)
    {
        PI->PageControl1->setCurrentWidget(PI->tsExpenses);
        PI->DBGrid1->setFocus();
        PI->DBGrid1->setCurrentCell(PI->Module().ExpenseCount(), TfrmAPInvoice::ExpAccount);
        ASSERT_TRUE(ClerkKeyboard()
                        .Text(QString(Accounts::FreightExpense))
                        .Key(Qt::Key_Tab)
                        .Key(Qt::Key_Tab)
                        .Text(QString::fromLatin1(amount))
                        .Key(Qt::Key_Return)
                        .Type(5000));
    }
    // A carrier whose freight an earlier invoice (numbered chargedNo) charged on, and a new
    // invoice window with the carrier typed as its vendor.
    static constexpr int Carrier = 22;
    void OpenInvoiceOfTheCarrier(const char* chargedNo)
    {
        Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (22, 'P22', 1, "
                            "'Ekspedisi', 1)"));
        Commit();
        {
            auto charged = Invoice({{"A", "10", "1000"}});
            charged->SetInvoiceNo(QString::fromLatin1(chargedNo));
            charged->AppendExpense(QString(Accounts::FreightExpense), C("700"));
            charged->SetChargedVendorID(Carrier);
            charged->SetExpenseChargeToVendor(0, true);
            charged->SaveAndCommit();
        }
        PI = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, -1, false);
        Show(PI.get());
        PI->cboVendor->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P22")).Type(3000));
        ASSERT_EQ(PI->Module().Header().VendorID, Carrier);
    }
    // The preview window the print opened, saved as PDF into the folder: the file, none when no
    // preview is shown.
    QString PreviewPdf(const QTemporaryDir& dir, const char* shot)
    {
        QWidget* preview = testsupport::ShownPreview();
        EXPECT_TRUE(preview);
        if (!preview)
            return QString();
        ShotOfWindow(preview, shot);
        const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
        EXPECT_TRUE(testsupport::SavePreviewPdf(preview, pdf));
        preview->close();
        return pdf;
    }
    // The preview window the print opened, saved as PDF and read back as text.
    QString PreviewPdfText(const char* shot)
    {
        QTemporaryDir dir;
        const QString pdf = PreviewPdf(dir, shot);
        if (pdf.isEmpty())
            return QString();
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    std::unique_ptr<TfrmAPInvoice> PI;
    std::unique_ptr<TfrmAPCheque> Cheque;
};

// The vendor's tax is shown while the invoice owes it or one of its lines carries its code: a
// line of an untaxed item leaves its caption and figure blank, a taxed line shows them.
TEST_F(PurchaseEntryWindowsTest, TheTaxIsShownWhileOwedOrCarriedByALine)
{
    Exec(QStringLiteral("update ITEM set TAXCODES = null, PTAXCODES = null where ITEMNO = 'B'"));
    Commit();
    OpenInvoice();
    ASSERT_TRUE(HeaderTyped(QStringLiteral("T-1")));
    TypeALineOfB();
    ASSERT_TRUE(PI->Module().Header().InvoiceIsTaxable);
    EXPECT_TRUE(PI->Module().Line(0).TaxCodes.isEmpty());
    EXPECT_TRUE(PI->txtTax1->text().isEmpty()) << PI->txtTax1->text().toStdString();
    EXPECT_TRUE(PI->lblTax1->text().isEmpty()) << PI->lblTax1->text().toStdString();
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(1, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 2);
    EXPECT_EQ(PI->txtTax1->text(), Amount("1000"));
    EXPECT_FALSE(PI->lblTax1->text().isEmpty());
}

// The clerk keys a bill of two items (one taken from the item search, in boxes) and an expense,
// with a quantity refused in between, and saves it with Ctrl+S while the price editor is open.
TEST_F(PurchaseEntryWindowsTest, AClerkKeysAPurchaseInvoiceWithItemsAnExpenseAndTheTax)
{
    // The item as the item list keeps it (a leaf of the item tree) for the search to list it.
    Exec(QStringLiteral("update ITEM set SUSPENDED = 0, LFT = 2, RGT = 3 where ITEMNO = 'A'"));
    Commit();
    OpenInvoice();
    EXPECT_EQ(PI->windowTitle(), QStringLiteral("Faktur Pembelian Baru"));
    EXPECT_EQ(PI->findChild<QLabel*>(QStringLiteral("lblVendor"))->text(), QStringLiteral("Pemasok"));
    EXPECT_EQ(PI->DBGrid2->horizontalHeaderItem(TfrmAPInvoice::ColPrice)->text(), QStringLiteral("Harga Satuan"));
    EXPECT_EQ(PI->btnSave->text(), QStringLiteral("&Simpan"));
    ASSERT_TRUE(HeaderTyped(QStringLiteral("INV-9")));
    EXPECT_EQ(PI->Module().Header().VendorID, Vendor);
    EXPECT_EQ(PI->Module().Header().InvoiceNo, QStringLiteral("INV-9"));
    if (!PI->cboVendorTaxable->isChecked())
        QTest::mouseClick(PI->cboVendorTaxable, Qt::LeftButton, {}, QPoint(4, PI->cboVendorTaxable->height() / 2));
    ASSERT_TRUE(PI->Module().Header().InvoiceIsTaxable);

    // The first item from the search: "Sem" typed, Ctrl+Enter, the description looked up.
    bool searched = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TfrmItemSearch*>(w); s && s->isVisible() && !searched) {
                searched = true;
                s->editFindItemDescription->setFocus();
                QTest::keyClicks(s->editFindItemDescription, QStringLiteral("Semen"));
                QTest::qWait(400);
                s->TimerChangeDescTimer();
                QTest::keyClick(s->editFindItemDescription, Qt::Key_Return);
            }
    });
    watcher.start(50);
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Sem")).Key(Qt::Key_Return, Qt::ControlModifier).Type(8000));
    watcher.stop();
    EXPECT_TRUE(searched);
    ASSERT_EQ(PI->Module().LineCount(), 1);
    EXPECT_EQ(PI->Module().Line(0).ItemNo, QStringLiteral("A"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PI->DBGrid2->currentColumn() == TfrmAPInvoice::ColQuantity; }, 3000));
    // A quantity that is no number: refused with its message, the line keeps its own.
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("dua")).Key(Qt::Key_Tab).Type(5000));
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(PI->Module().Line(0).Quantity, C("1"));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColQuantity);
    // The unit is picked among the item's units; letters typed into its cell are dropped.
    QStringList units;
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("2"))
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("xyz"))
                    .Key(Qt::Key_F2)
                    .Text(QStringLiteral("q"))
                    .Then([&] {
                        if (auto* combo = qobject_cast<QComboBox*>(QApplication::focusWidget()))
                            for (int i = 0; i < combo->count(); ++i)
                                units << combo->itemText(i);
                    })
                    .Key(Qt::Key_Down)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("50000"))
                    .Key(Qt::Key_Return)
                    .Type(5000));
    EXPECT_EQ(units, (QStringList{QStringLiteral("PCS"), QStringLiteral("BOX")}));
    EXPECT_EQ(PI->Module().Line(0).ItemUnit, QStringLiteral("BOX"));
    EXPECT_EQ(PI->Module().Line(0).Quantity, C("2"));
    EXPECT_EQ(PI->Module().Line(0).ExtAmount, C("100000"));
    EXPECT_EQ(PI->DBGrid2->item(0, TfrmAPInvoice::ColAmount)->text(), Amount("100000"));

    // The expense of the bill on its page.
    PI->PageControl1->setCurrentWidget(PI->tsExpenses);
    PI->DBGrid1->setFocus();
    PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpAccount);
    ASSERT_TRUE(ClerkKeyboard().Text(QString(Accounts::FreightExpense)).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Text(QStringLiteral("4000")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().ExpenseCount(), 1);
    EXPECT_EQ(PI->Module().Expense(0).Amount, C("4000"));
    EXPECT_EQ(PI->DBGrid1->item(0, TfrmAPInvoice::ExpAccountName)->text(), QStringLiteral("Freight expense"));

    // The second item typed by its number; Ctrl+S with the price editor still open.
    PI->PageControl1->setCurrentWidget(PI->tsItems);
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(1, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("B"))
                    .Key(Qt::Key_Tab)
                    .Text(Dec("3", "5"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("2000"))
                    .Key(Qt::Key_S, Qt::ControlModifier)
                    .Type(5000));
    EXPECT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_FALSE(PI->Module().IsNewDocument());
    EXPECT_FALSE(PI->Module().IsModified());
    const TAPInvoiceHeader& h = PI->Module().Header();
    EXPECT_EQ(h.ItemAmount, C("107000"));
    EXPECT_EQ(h.ExpenseAmount, C("4000"));
    EXPECT_EQ(h.Tax1Amount, C("10700"));
    EXPECT_EQ(h.InvoiceAmount, C("121700"));
    EXPECT_EQ(PI->lblTotInvoice->text(), Amount("121700"));
    EXPECT_EQ(PI->txtTax1->text(), Amount("10700"));
    EXPECT_EQ(PI->windowTitle(), QStringLiteral("Faktur Pembelian ") + h.SequenceNo);
    // The lines' tab: the line counter, the page's name and the amount, each apart.
    const QString itemsTab = PI->PageControl1->tabText(PI->PageControl1->indexOf(PI->tsItems));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^#[12] \\| 2 Barang \\| ") + QRegularExpression::escape(Amount("107000")) +
                                   QLatin1Char('$'))
                    .match(itemsTab)
                    .hasMatch())
        << itemsTab.toStdString();

    // What the company holds.
    const int id = h.APInvoiceID;
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from APINV where APINVOICEID = %1 and INVOICENO = 'INV-9' and "
                                  "VENDORID = %2")
                       .arg(id)
                       .arg(Vendor)),
              C("121700"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(id)), C("121700"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET where APINVOICEID = %1").arg(id)), 2);
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from APITMDET where APINVOICEID = %1 and ITEMNO = 'A' and ITEMUNIT = 'BOX'")
                       .arg(id)),
              C("2"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from APITMDET where APINVOICEID = %1 and ITEMNO = 'B'").arg(id)), C("3.5"));
    EXPECT_EQ(Read(QStringLiteral("select GLAMOUNT from APINVDET where APINVOICEID = %1 and GLACCOUNT = '6101'").arg(id)),
              C("4000"));
    // Twenty pieces of A and three and a half of B came in.
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), C("20"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'B'")), C("3.5"));
    ExpectBooksBalance();
    ShotOfWindow(PI.get(), "purchase-invoice");
    PI->PageControl1->setCurrentWidget(PI->tsExpenses);
    ShotOfWindow(PI.get(), "purchase-invoice-expenses");
}

// Closing with a typed line asks: Cancel stays with the line, No leaves and stores nothing. A
// new invoice without a vendor closes without a question.
TEST_F(PurchaseEntryWindowsTest, ClosingWithTypedLinesAsksAndNoStoresNothing)
{
    OpenInvoice();
    ASSERT_TRUE(HeaderTyped(QStringLiteral("INV-10")));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Text(QStringLiteral("4")).Type(5000));
    Dialogs.Answer(mrCancel);
    EXPECT_FALSE(PI->close());
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions()[0].message, MSG_CONFIRM_SAVE.Text());
    EXPECT_TRUE(PI->isVisible());
    // The editor open when the question came has handed its quantity over.
    ASSERT_EQ(PI->Module().LineCount(), 1);
    EXPECT_EQ(PI->Module().Line(0).Quantity, C("4"));
    Dialogs.Answer(mrNo);
    EXPECT_TRUE(PI->close());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ITEMHIST")), 0);

    OpenInvoice();
    EXPECT_TRUE(PI->close());
    EXPECT_EQ(Dialogs.Questions().size(), 2u);
}

// Left for another control of the window, the item and the expense grids go back to their first
// line at their first column, once the cell left has taken what was typed into it; a dialog
// opened from a cell (the price history) leaves the grid where it was. Entered again from the
// control before it, the item grid stands at its first column.
TEST_F(PurchaseEntryWindowsTest, LeavingTheItemAndExpenseGridsTakesThemBackToTheirFirstLine)
{
    SavedInvoice("B", "1", "1900");
    OpenInvoice();
    ASSERT_TRUE(HeaderTyped(QStringLiteral("INV-L")));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Text(QStringLiteral("1")).Key(Qt::Key_Return).Type(5000));
    PI->DBGrid2->setCurrentCell(1, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 2);

    // The price history of the second line: the grid stays on it.
    PI->DBGrid2->setCurrentCell(1, TfrmAPInvoice::ColPrice);
    WhenModalShown<TfrmSalesHistory>(PI.get(), [](TfrmSalesHistory* d) { d->btnOK->click(); });
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_H, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(PI->Module().Line(1).BrutoUnitPrice, C("1900"));
    QApplication::setActiveWindow(PI.get());
    ASSERT_TRUE(QTest::qWaitFor([&] { return PI->DBGrid2->hasFocus(); }, 3000));
    QTest::qWait(20);
    EXPECT_EQ(PI->DBGrid2->currentRow(), 1);
    EXPECT_EQ(PI->DBGrid2->currentColumn(), TfrmAPInvoice::ColPrice);

    // A price typed, and the description clicked with the editor still open.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2500")).Type(5000));
    QTest::mouseClick(PI->editDescription, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return PI->DBGrid2->currentRow() == 0; }, 3000));
    EXPECT_EQ(PI->DBGrid2->currentColumn(), TfrmAPInvoice::ColItem);
    EXPECT_EQ(PI->Module().Line(1).BrutoUnitPrice, C("2500"));

    // Entered again from the control before it: the line it stands on, at its first column.
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Backtab).Type(3000));
    ASSERT_FALSE(PI->DBGrid2->hasFocus());
    PI->DBGrid2->setCurrentCell(1, TfrmAPInvoice::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    ASSERT_TRUE(PI->DBGrid2->hasFocus()) << QApplication::focusWidget()->objectName().toStdString();
    EXPECT_EQ(PI->DBGrid2->currentRow(), 1);
    EXPECT_EQ(PI->DBGrid2->currentColumn(), TfrmAPInvoice::ColItem);

    // Two expenses; PageDown from the second one's open amount goes to the items.
    PI->PageControl1->setCurrentWidget(PI->tsExpenses);
    PI->DBGrid1->setFocus();
    PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpAccount);
    ASSERT_TRUE(ClerkKeyboard().Text(QString(Accounts::FreightExpense)).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Text(QStringLiteral("4000")).Key(Qt::Key_Return).Type(5000));
    PI->DBGrid1->setCurrentCell(1, TfrmAPInvoice::ExpAccount);
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QString(Accounts::FreightExpense))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("300"))
                    .Key(Qt::Key_PageDown)
                    .Type(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PI->DBGrid1->currentRow() == 0; }, 3000));
    EXPECT_EQ(PI->DBGrid1->currentColumn(), TfrmAPInvoice::ExpAccount);
    ASSERT_EQ(PI->Module().ExpenseCount(), 2);
    EXPECT_EQ(PI->Module().Expense(1).Amount, C("300"));
    EXPECT_TRUE(PI->DBGrid2->hasFocus());
    EXPECT_EQ(PI->PageControl1->currentWidget(), PI->tsItems);

    PI->btnSave->click();
    ASSERT_FALSE(PI->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select BRUTOUNITPRICE from APITMDET d join APINV a on a.APINVOICEID = d.APINVOICEID "
                                  "where a.INVOICENO = 'INV-L' and d.ITEMNO = 'B'")),
              C("2500"));
    EXPECT_EQ(Read(QStringLiteral("select sum(GLAMOUNT) from APINVDET d join APINV a on a.APINVOICEID = d.APINVOICEID "
                                  "where a.INVOICENO = 'INV-L'")),
              C("4300"));
}

// The lines as the clerk finds and leaves them: a purchase invoice of expenses only opens on its
// expenses, one with items on its items; clicking a page's tab puts the clerk into its grid;
// Tab out of the first cell of the empty line under the lines leaves the grid, with nothing
// added.
TEST_F(PurchaseEntryWindowsTest, ThePagesOpenWhereTheLinesAreAndTheEmptyLineIsLeftWithTab)
{
    int expensesOnly = 0, both = 0;
    {
        auto dm = Module();
        dm->AppendExpense(QString(Accounts::FreightExpense), C("4000"));
        dm->SaveAndCommit();
        expensesOnly = dm->Header().APInvoiceID;
    }
    {
        auto dm = Invoice({{"A", "1", "1000"}});
        dm->AppendExpense(QString(Accounts::FreightExpense), C("500"));
        dm->SaveAndCommit();
        both = dm->Header().APInvoiceID;
    }
    OpenInvoice(expensesOnly);
    EXPECT_EQ(PI->PageControl1->currentWidget(), PI->tsExpenses);
    // Next: the invoice with items opens on its items.
    PI->btnNext->click();
    ASSERT_EQ(PI->Module().Header().APInvoiceID, both);
    EXPECT_EQ(PI->PageControl1->currentWidget(), PI->tsItems);
    PI.reset();

    OpenInvoice();
    ASSERT_TRUE(HeaderTyped(QStringLiteral("INV-E")));
    // The Expenses tab clicked: the clerk is in the expense grid, at its first column.
    QTabBar* tabs = PI->PageControl1->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(PI->PageControl1->indexOf(PI->tsExpenses)).center());
    ASSERT_EQ(PI->PageControl1->currentWidget(), PI->tsExpenses);
    ASSERT_TRUE(QTest::qWaitFor([&] { return PI->DBGrid1->hasFocus(); }, 3000));
    EXPECT_EQ(PI->DBGrid1->currentColumn(), TfrmAPInvoice::ExpAccount);
    ASSERT_TRUE(ClerkKeyboard().Text(QString(Accounts::FreightExpense)).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Text(QStringLiteral("700")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().ExpenseCount(), 1);
    PI->DBGrid1->setCurrentCell(1, TfrmAPInvoice::ExpAccount);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !PI->DBGrid1->hasFocus(); }, 3000));
    EXPECT_FALSE(PI->DBGrid1->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(PI->Module().ExpenseCount(), 1);

    // The same on the items: the first line typed, Tab from the empty line's item cell.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(PI->PageControl1->indexOf(PI->tsItems)).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return PI->DBGrid2->hasFocus(); }, 3000));
    EXPECT_EQ(PI->DBGrid2->currentColumn(), TfrmAPInvoice::ColItem);
    // With no lines yet, Tab goes on to the quantity.
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    EXPECT_TRUE(PI->DBGrid2->hasFocus());
    EXPECT_EQ(PI->DBGrid2->currentColumn(), TfrmAPInvoice::ColQuantity);
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(1, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !PI->DBGrid2->hasFocus(); }, 3000));
    EXPECT_FALSE(PI->DBGrid2->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(PI->Module().LineCount(), 1);
    PI->btnSave->click();
    ASSERT_FALSE(PI->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET d join APINV a on a.APINVOICEID = d.APINVOICEID where "
                                  "a.INVOICENO = 'INV-E'")),
              1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINVDET d join APINV a on a.APINVOICEID = d.APINVOICEID where "
                                  "a.INVOICENO = 'INV-E'")),
              1);
}

// The template's section of the expense lines places, names and hides their columns, the two
// marks ending the grid whatever it says; its serial-number entry of a purchase invoice shows
// that column.
TEST_F(PurchaseEntryWindowsTest, TheTemplateLaysOutTheExpenseColumnsAndTheSerialNumbers)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    OpenInvoice();
    const int templateID = PI->Module().Header().TemplateID;
    ASSERT_GT(templateID, 0);
    PI.reset();
    const auto entry = [&](int section, int seq, const char* caption, int screen, int order) {
        // The column takes the row's label (its caption as printed); the row's editor name is set alike.
        Exec(QStringLiteral("update or insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, DEFAULTCAPTION, SCREEN, "
                            "ORDERNUMBER) values (%1, %2, %3, '%4', '%4', %5, %6) matching (TEMPLATEID, SECTION, SEQ)")
                 .arg(templateID)
                 .arg(section)
                 .arg(seq)
                 .arg(QLatin1String(caption))
                 .arg(screen)
                 .arg(order));
    };
    entry(6, 3, "Jumlah Biaya", 1, 0);   // the amount first
    entry(6, 4, "Catatan", 0, 3);        // the notes hidden
    entry(6, 1, "Akun", 1, 7);           // the account asked to the end: the marks still end the grid
    entry(2, 29, "SN", 0, 20);
    Commit();
    OpenInvoice();
    EXPECT_TRUE(PI->DBGrid2->isColumnHidden(TfrmAPInvoice::ColSN));
    PI.reset();
    entry(2, 29, "SN", 1, 20);
    Commit();
    OpenInvoice();
    QHeaderView* h = PI->DBGrid1->horizontalHeader();
    EXPECT_EQ(h->logicalIndex(0), TfrmAPInvoice::ExpAmount);
    EXPECT_EQ(PI->DBGrid1->horizontalHeaderItem(TfrmAPInvoice::ExpAmount)->text(), QStringLiteral("Jumlah Biaya"));
    EXPECT_TRUE(PI->DBGrid1->isColumnHidden(TfrmAPInvoice::ExpNotes));
    EXPECT_EQ(h->logicalIndex(TfrmAPInvoice::ExpColCount - 2), TfrmAPInvoice::ExpAlloc);
    EXPECT_EQ(h->logicalIndex(TfrmAPInvoice::ExpColCount - 1), TfrmAPInvoice::ExpCharge);
    EXPECT_EQ(h->logicalIndex(TfrmAPInvoice::ExpColCount - 3), TfrmAPInvoice::ExpAccount);
    EXPECT_FALSE(PI->DBGrid2->isColumnHidden(TfrmAPInvoice::ColSN));
    // The serial numbers keep their place near the end of the item grid.
    EXPECT_EQ(PI->DBGrid2->horizontalHeader()->visualIndex(TfrmAPInvoice::ColSN), TfrmAPInvoice::ItemColCount - 3);
    // Laid out, both grids stand on their first column: the expenses on the amount the template
    // put first.
    EXPECT_EQ(PI->DBGrid1->currentColumn(), int(TfrmAPInvoice::ExpAmount));
    EXPECT_EQ(PI->DBGrid2->currentColumn(), PI->DBGrid2->horizontalHeader()->logicalIndex(0));
}

// The rates of a dollar vendor's invoice are typed until a payment takes them; then they stay.
TEST_F(PurchaseEntryWindowsTest, TheRatesOfAPaidInvoiceStayAsTheyAre)
{
    int bill = 0;
    {
        auto dm = Invoice({{"A", "1", "10"}}, DollarVendor);
        dm->SetRate(C("15000"));
        dm->SaveAndCommit();
        bill = dm->Header().APInvoiceID;
    }
    OpenInvoice(bill);
    ASSERT_TRUE(PI->editRate->isVisible());
    EXPECT_FALSE(PI->editRate->isReadOnly());
    EXPECT_FALSE(PI->editFiscalRate->isReadOnly());
    PI.reset();
    {
        auto pay = Payment(-1, DollarVendor);
        pay->TogglePayment(bill);
        pay->SaveAndCommit();
    }
    OpenInvoice(bill);
    EXPECT_TRUE(PI->editRate->isReadOnly());
    EXPECT_TRUE(PI->editFiscalRate->isReadOnly());
    ASSERT_TRUE(ClerkKeyboard().Then([&] { PI->editRate->setFocus(); }).Text(QStringLiteral("9")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(PI->Module().Header().Rate, C("15000"));
    EXPECT_FALSE(PI->Module().IsModified());
}

// The footer tells the clerk what became of a stored bill: its balance, what was paid on it, the
// payment discounts, the withholding tax and the returns, then the term discount its total would
// earn; a new bill shows the term discount alone.
TEST_F(PurchaseEntryWindowsTest, TheFooterTellsWhatBecameOfTheBill)
{
    using namespace SalesFormText;
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS) values (3, '2/10 n 30', '2', "
                        "10, 30)"));
    Exec(QStringLiteral("update PERSONDATA set TERMSID = 3 where ID = %1").arg(Vendor));
    Commit();
    const int bill = SavedInvoice("B", "1", "3000"); // 3,300 with its tax
    const QString gap(3, QLatin1Char(' '));
    const auto segment = [&](const TResString& label, const char* amount) -> QString {
        return label.Text() + QLatin1Char(' ') + Amount(amount) + gap;
    };
    const auto footer = [&](const char* balance, const char* paid) -> QString {
        return segment(BALANCE, balance) + segment(PAID, paid) + segment(PAID_DISC, "0") + segment(PPH23, "0") +
               segment(RETURN_AMOUNT, "0") + segment(TERM_DISC, "66");
    };
    OpenInvoice(bill);
    EXPECT_TRUE(PI->lblFooter->isVisible());
    EXPECT_TRUE(PI->lblFooter->text().startsWith(QStringLiteral("Saldo "))) << PI->lblFooter->text().toStdString();
    EXPECT_EQ(PI->lblFooter->text(), footer("3300", "0"));
    PI.reset();
    {
        auto pay = Payment(-1, Vendor);
        pay->TogglePayment(bill);
        pay->SaveAndCommit();
    }
    OpenInvoice(bill);
    EXPECT_EQ(PI->lblFooter->text(), footer("0", "3300"));
    PI.reset();
    OpenInvoice();
    EXPECT_EQ(PI->lblFooter->text(), segment(TERM_DISC, "0"));
}

// Printing takes the right to create or edit purchase invoices; going back to the one before,
// the right to view or edit them.
TEST_F(PurchaseEntryWindowsTest, PreviewAndPreviousFollowTheClerksRights)
{
    const int stored = SavedInvoice("B", "1", "1000");
    Exec(QStringLiteral("update USERS set PURCHASEE = 0, PURCHASEV = 0 where USERID = %1").arg(Clerk));
    Commit();
    OpenInvoice();
    EXPECT_TRUE(PI->btnPreview->isEnabled());
    EXPECT_FALSE(PI->btnPrevious->isEnabled());
    PI.reset();
    Exec(QStringLiteral("update USERS set PURCHASEC = 0, PURCHASEV = 1 where USERID = %1").arg(Clerk));
    Commit();
    OpenInvoice(stored);
    EXPECT_FALSE(PI->btnPreview->isEnabled());
    EXPECT_TRUE(PI->btnPrevious->isEnabled());
}

// A receive item shows no expenses, payment or rates, but makes an invoice; the window's texts
// are Indonesian in both kinds.
TEST_F(PurchaseEntryWindowsTest, AReceiveItemShowsItsOwnCommands)
{
    PI = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, -1, true);
    Show(PI.get());
    EXPECT_EQ(PI->windowTitle(), QStringLiteral("Penerimaan Barang Baru"));
    EXPECT_FALSE(PI->PageControl1->isTabVisible(PI->PageControl1->indexOf(PI->tsExpenses)));
    EXPECT_FALSE(PI->ProceedInvoiceButton->isVisible());
    EXPECT_TRUE(PI->btnMakeInvoice->isVisible());
    EXPECT_FALSE(PI->editRate->isVisible());
    ShotOfWindow(PI.get(), "receive-item");
}

// The saved invoice prints through the company's default purchase invoice template: the
// preview's PDF carries the bill's form number, its items and its amount.
TEST_F(PurchaseEntryWindowsTest, ThePrintedInvoiceCarriesItsNumberAndAmounts)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    OpenInvoice();
    ASSERT_GT(PI->Module().Header().TemplateID, 0);
    ASSERT_TRUE(HeaderTyped(QStringLiteral("INV-11")));
    // The template places the description after the item: each cell is typed where it stands.
    EXPECT_EQ(PI->DBGrid2->horizontalHeader()->visualIndex(TfrmAPInvoice::ColDescription), 1);
    const auto typeCell = [&](int column, const QString& text) {
        PI->DBGrid2->setFocus();
        PI->DBGrid2->setCurrentCell(0, column);
        return ClerkKeyboard().Text(text).Key(Qt::Key_Tab).Type(5000);
    };
    ASSERT_TRUE(typeCell(TfrmAPInvoice::ColItem, QStringLiteral("B")));
    ASSERT_TRUE(typeCell(TfrmAPInvoice::ColDescription, QStringLiteral("Pasir cor")));
    ASSERT_TRUE(typeCell(TfrmAPInvoice::ColQuantity, QStringLiteral("12")));
    ASSERT_TRUE(typeCell(TfrmAPInvoice::ColPrice, QStringLiteral("2500")));
    int prints = 0;
    SetInventoryPrintHook([&](TfrxReport&, bool preview) {
        ++prints;
        EXPECT_TRUE(preview);
    });
    // "Pratinja&u" is Alt+U away (Alt+T is Tutup's).
    EXPECT_EQ(PI->btnPreview->text(), QStringLiteral("Pratinja&u"));
    EXPECT_EQ(PI->btnClose->text(), QStringLiteral("&Tutup"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_U, Qt::AltModifier).Type(5000));
    QTest::qWaitFor([&] { return prints > 0; }, 3000);
    ASSERT_EQ(prints, 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const TAPInvoiceHeader& h = PI->Module().Header();
    ASSERT_FALSE(PI->Module().IsNewDocument());
    const QString text = PreviewPdfText("purchase-invoice-preview");
    EXPECT_TRUE(text.contains(h.SequenceNo)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("INV-11"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Pasir cor"))) << text.toStdString();
    EXPECT_TRUE(text.contains(Amount("30000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(Amount("33000"))) << text.toStdString();   // with its tax
    // The amount in words.
    EXPECT_TRUE(text.contains(QStringLiteral("Tiga puluh tiga ribu"), Qt::CaseInsensitive)) << text.toStdString();
    // "&Printer" ticked: sent to the printer at once, no preview; the button prints so from then
    // on. This machine has no printer: the clerk is told so each time.
    SetInventoryPrintHook([&](TfrxReport&, bool preview) {
        ++prints;
        EXPECT_FALSE(preview);
    });
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    const size_t asked = Dialogs.Questions().size();
    PI->mnuPrinter->trigger();
    EXPECT_EQ(prints, 2);
    PI->btnPreview->click();
    EXPECT_EQ(prints, 3);
    EXPECT_EQ(Dialogs.Questions().size(), asked + 2);
}

// The printed bill's signature boxes print their captions on one line and the date line under
// them inside the box; a bill with one tax prints nothing on the second tax's row.
TEST_F(PurchaseEntryWindowsTest, ThePrintedInvoiceSignsWholeAndPrintsNoAbsentSecondTax)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    OpenInvoice();
    const int templateID = PI->Module().Header().TemplateID;
    ASSERT_GT(templateID, 0);
    ASSERT_TRUE(HeaderTyped(QStringLiteral("INV-12")));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Type(5000));
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("12")).Key(Qt::Key_Tab).Type(5000));
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColPrice);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2500")).Key(Qt::Key_Tab).Type(5000));
    int prints = 0;
    SetInventoryPrintHook([&](TfrxReport&, bool) { ++prints; });
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_U, Qt::AltModifier).Type(5000));
    QTest::qWaitFor([&] { return prints > 0; }, 3000);
    ASSERT_EQ(prints, 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    QTemporaryDir dir;
    const QList<testsupport::TPrintedWord> words = testsupport::PrintedWords(PreviewPdf(dir, "purchase-invoice-signatures"));
    QStringList all;
    for (const testsupport::TPrintedWord& w : words)
        all << w.Text;
    const QList<testsupport::TSignatureBox> boxes = testsupport::SignatureBoxes(*Db, *Tr, templateID);
    ASSERT_GE(boxes.size(), 2);
    EXPECT_EQ(testsupport::UnfitSignatures(words, boxes, QStringLiteral("Tanggal:")), QStringList())
        << all.join(u' ').toStdString();
    EXPECT_EQ(testsupport::WordsOfRowBelow(words, QStringLiteral("PPN"), 15, testsupport::PrintedScale(words, boxes)),
              QStringList())
        << all.join(u' ').toStdString();
}

// The terms and the shipment the clerk picks print with the invoice through its template.
TEST_F(PurchaseEntryWindowsTest, ThePrintedInvoiceCarriesItsTermsAndShipment)
{
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, TERMMEMO) values (1, 'Net 45', 45, "
                        "'Tempo 45 hari')"));
    Exec(QStringLiteral("insert into SHIPMENT (SHIPID, NAME) values (1, 'Truk Kita')"));
    Commit();
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    OpenInvoice();
    ASSERT_TRUE(HeaderTyped(QStringLiteral("INV-12")));
    PI->cboTerms->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("N")).Type(3000));
    PI->cboShipVia->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("T")).Type(3000));
    ASSERT_EQ(PI->Module().Header().TermsID, 1);
    ASSERT_EQ(PI->Module().Header().ShipVia, 1);
    TypeALineOfB();
    int prints = 0;
    SetInventoryPrintHook([&](TfrxReport&, bool) { ++prints; });
    PI->btnPreview->click();
    ASSERT_EQ(prints, 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_FALSE(PI->Module().IsNewDocument());
    const QString text = PreviewPdfText("purchase-invoice-terms-preview");
    EXPECT_TRUE(text.contains(QStringLiteral("Net 45"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Truk Kita"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("INV-12"))) << text.toStdString();
}

// The clerk pays the vendor's two open bills: the first partly with a discount on the office
// expense account, an allocation above its owing refused in between; the second ticked with
// Space to pay it whole; Ctrl+S with the discount account's editor open. The payment prints
// with its number and amount.
TEST_F(PurchaseEntryWindowsTest, AClerkPaysOpenBillsWithADiscountAndIsRefusedAnOverAllocation)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    const int first = SavedInvoice("B", "5", "2000");   // 10,000 and its tax 1,000
    const int second = SavedInvoice("B", "1", "3000");  // 3,300
    Cheque = std::make_unique<TfrmAPCheque>(nullptr, Db.get(), -1, 0, 0, Clerk);
    Show(Cheque.get());
    EXPECT_EQ(Cheque->windowTitle(), QStringLiteral("Pembayaran Baru"));
    EXPECT_EQ(Cheque->btnClear->text(), QStringLiteral("Bersihkan"));
    Cheque->editVendorNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("p20")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Cheque->Module().Header().VendorID, Vendor);
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 2);
    const int firstRow = Cheque->DBGrid1->item(0, TfrmAPCheque::ColOwing)->text() == Amount("11000") ? 0 : 1;
    const int secondRow = 1 - firstRow;
    EXPECT_EQ(Cheque->DBGrid1->item(secondRow, TfrmAPCheque::ColOwing)->text(), Amount("3300"));

    // More than the bill owes: refused, nothing allocated.
    Dialogs.Answer(mrOk);
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(firstRow, TfrmAPCheque::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("12000")).Key(Qt::Key_Tab).Type(5000));
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_TRUE(Cheque->Module().Allocations().empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cheque->DBGrid1->item(firstRow, TfrmAPCheque::ColPayment)->text().isEmpty(); }, 3000));

    // The whole 11,000 typed, then 500 discount on the office expense along the line: 10,500 paid.
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(firstRow, TfrmAPCheque::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("11000")).Key(Qt::Key_Tab).Type(5000));
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(firstRow, TfrmAPCheque::ColDiscount);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("500")).Key(Qt::Key_Tab).Text(QString(Accounts::OfficeExpense)).Key(Qt::Key_Tab).Type(5000));
    QApplication::processEvents();
    ASSERT_EQ(Cheque->Module().Allocations().size(), 1u) << Cheque->DBGrid1->item(firstRow, TfrmAPCheque::ColDiscount)->text().toStdString() << "|" << Cheque->DBGrid1->item(firstRow, TfrmAPCheque::ColDiscAccount)->text().toStdString();
    EXPECT_EQ(Cheque->Module().Allocations()[0].Discount(), C("500"));
    EXPECT_EQ(Cheque->Module().Allocations()[0].PaymentAmount, C("10500"));
    // The second bill ticked with Space.
    QApplication::processEvents();
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(secondRow, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cheque->Module().Allocations().size() == 2; }, 3000));
    EXPECT_EQ(Cheque->Module().Header().ChequeAmount, C("13800"));
    Currency discount;
    for (const TAPChequeAllocation& a : Cheque->Module().Allocations())
        discount += a.Discount();
    EXPECT_EQ(discount, C("500"));
    // the template's captions with one colon each between caption and amount
    EXPECT_EQ(Cheque->lblFooter->text(), QStringLiteral("Total Terutang : ") + Amount("14300") + QStringLiteral("    Total Diskon : ") +
                                             Amount("500") + QStringLiteral("    Total Pembayaran : ") + Amount("13800") +
                                             QStringLiteral("    "));
    Cheque->editChequeNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("CK-77")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_FALSE(Cheque->Module().IsNewPayment());
    EXPECT_FALSE(Cheque->Module().IsModified());

    EXPECT_EQ(Read(QStringLiteral("select CHEQUEAMOUNT from APCHEQ where CHEQUENO = 'CK-77'")), C("13800"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(first)), Currency());
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(second)), Currency());
    EXPECT_EQ(Read(QStringLiteral("select sum(PAYMENTAMOUNT) from APINVCHQ")), C("13800"));
    EXPECT_EQ(Read(QStringLiteral("select sum(DISCOUNT) from APINVCHQ_DISC")), C("500"));
    const int gl = Cheque->Module().Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("14300"));
    EXPECT_EQ(JournalAmount(gl, Accounts::OfficeExpense), C("-500"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Cash), C("-13800"));
    ExpectBooksBalance();
    ShotOfWindow(Cheque.get(), "vendor-payment");

    int prints = 0;
    SetInventoryPrintHook([&](TfrxReport&, bool) { ++prints; });
    Cheque->btnPreview->click();
    ASSERT_EQ(prints, 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const QString text = PreviewPdfText("vendor-payment-preview");
    EXPECT_TRUE(text.contains(Cheque->Module().Header().SequenceNo)) << text.toStdString();
    EXPECT_TRUE(text.contains(Amount("13800"))) << text.toStdString();
}

// A payment with an allocation typed asks before it is closed; No leaves it unsaved.
TEST_F(PurchaseEntryWindowsTest, AVendorPaymentAsksBeforeTypedAllocationsAreLost)
{
    SavedInvoice("B", "5", "2000");
    ASSERT_NO_FATAL_FAILURE(OpenPaymentOfTheVendor());
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1000")).Type(3000));
    Dialogs.Answer(mrNo);
    EXPECT_TRUE(Cheque->close());
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions()[0].message, MSG_CONFIRM_SAVE.Text());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ")), 0);
    EXPECT_EQ(Read(QStringLiteral("select sum(OWING) from APINV")), C("11000"));
}

// The expenses-of-bill dialog: the carrier's bill names the invoice that charged its freight
// on; Enter in the number box moves on instead of closing, OK then closes and the bill holds it.
TEST_F(PurchaseEntryWindowsTest, TheExpensesOfBillDialogLinksTheChargedInvoice)
{
    ASSERT_NO_FATAL_FAILURE(OpenInvoiceOfTheCarrier("GOODS-1"));
    TfrmExpensesOfBill dialog(PI.get(), Db.get(), PI->Module());
    dialog.AfterConstruction();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // The invoice search lists the one invoice that charged this vendor; OK takes its number.
    QStringList listed;
    WhenModalShown<TfrmInvoiceNoSearch>(&dialog, [&](TfrmInvoiceNoSearch* s) {
        for (int r = 0; r < s->DBGrid1->rowCount(); ++r)
            listed << s->DBGrid1->item(r, 0)->text();
        s->DBGrid1->setCurrentCell(0, 0);
        s->btnOK->click();
    });
    dialog.BtnSearchInvoiceNo->click();
    EXPECT_EQ(listed, QStringList{QStringLiteral("GOODS-1")});
    EXPECT_EQ(dialog.edtInvoiceNo->text(), QStringLiteral("GOODS-1"));
    QApplication::setActiveWindow(&dialog);
    dialog.edtInvoiceNo->setFocus();
    EXPECT_FALSE(dialog.Accept());
    EXPECT_TRUE(dialog.lookupJournalDateType->hasFocus());
    EXPECT_EQ(PI->Module().Header().ExpensesOfBillNo, QStringLiteral("GOODS-1"));
    EXPECT_TRUE(dialog.lblWarnCurr->text().contains(QStringLiteral("GOODS-1")));
    dialog.lookupJournalDateType->setCurrentIndex(1);
    EXPECT_TRUE(dialog.Accept());
    EXPECT_EQ(PI->Module().Header().ExpensesJournalDateType, 1);
    EXPECT_GT(PI->Module().Header().ExpensesOfBillID, 0);
    ShotOfWindow(&dialog, "expenses-of-bill");
}

// The lists: the purchase invoices with what is paid and owed, the payments with their amount.
// A paid invoice is refused for deletion with its reason; the payment is deleted from its list
// and the invoice owes again; then the invoice goes. Enter opens the selected document.
TEST_F(PurchaseEntryWindowsTest, TheInvoiceAndPaymentListsShowDeleteAndOpenTheirDocuments)
{
    const int paid = SavedInvoice("B", "5", "2000");   // 11,000
    const int open = SavedInvoice("B", "1", "3000");   // 3,300
    {
        auto pay = Payment();
        pay->SetChequeNo(QStringLiteral("CK-5"));
        pay->SetInvoicePayment(paid, C("4000"));
        pay->SaveAndCommit();
    }
    auto invoices = std::make_unique<TfrmAPInvoices>(nullptr, Db.get(), Clerk, true);
    Show(invoices.get());
    invoices->chkDate->setChecked(false);
    invoices->cbOutstand->setChecked(false);
    EXPECT_EQ(invoices->windowTitle(), QStringLiteral("Faktur Pembelian"));
    EXPECT_EQ(invoices->DBGrid->horizontalHeaderItem(TfrmAPInvoices::ColOwing)->text(), QStringLiteral("Terutang"));
    ASSERT_EQ(invoices->DBGrid->rowCount(), 2);
    int paidRow = invoices->Rows()[0].ID == paid ? 0 : 1;
    EXPECT_EQ(invoices->DBGrid->item(paidRow, TfrmAPInvoices::ColPaid)->text(), Amount("4000"));
    EXPECT_EQ(invoices->DBGrid->item(paidRow, TfrmAPInvoices::ColOwing)->text(), Amount("7000"));
    ShotOfWindow(invoices.get(), "purchase-invoice-list");
    // Refused: a payment names it.
    invoices->DBGrid->setFocus();
    invoices->DBGrid->setCurrentCell(paidRow, 0);
    Dialogs.Answer(mrYes);
    Dialogs.Answer(mrOk);
    invoices->btnDelete->click();
    ASSERT_EQ(Dialogs.Questions().size(), 2u);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(paid)), 1);
    // Enter opens the selected invoice.
    int opened = 0;
    invoices->OpenDocument = [&](int id) { opened = id; };
    invoices->DBGrid->setCurrentCell(1 - paidRow, 0);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(opened, open);

    auto payments = std::make_unique<TfrmAPCheques>(nullptr, Db.get(), Clerk);
    Show(payments.get());
    // Every payment, whatever its date.
    payments->chkDate->setChecked(false);
    ASSERT_EQ(payments->DBGrid->rowCount(), 1);
    EXPECT_EQ(payments->DBGrid->item(0, TfrmAPCheques::ColChequeNo)->text(), QStringLiteral("CK-5"));
    EXPECT_EQ(payments->DBGrid->item(0, TfrmAPCheques::ColAmount)->text(), Amount("4000"));
    ShotOfWindow(payments.get(), "vendor-payment-list");
    payments->DBGrid->setFocus();
    payments->DBGrid->setCurrentCell(0, 0);
    // The hidden reconciled item's caption follows the payment.
    EXPECT_FALSE(payments->popReconciled->isVisible());
    EXPECT_EQ(payments->popReconciled->text(), QStringLiteral("Direkonsiliasi"));
    Exec(QStringLiteral("update APCHEQ set RECONCILED = 1"));
    Commit();
    payments->CheckOutstanding->setChecked(false);
    payments->Requery();
    payments->DBGrid->setCurrentCell(0, 0);
    EXPECT_EQ(payments->popReconciled->text(), QStringLiteral("Batalkan Rekonsiliasi"));
    Exec(QStringLiteral("update APCHEQ set RECONCILED = 0"));
    Commit();
    payments->Requery();
    payments->DBGrid->setCurrentCell(0, 0);
    Dialogs.Answer(mrYes);
    payments->btnDelete->click();
    EXPECT_EQ(Dialogs.Questions().size(), 3u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(payments->DBGrid->rowCount(), 0);
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(paid)), C("11000"));

    invoices->Requery();
    paidRow = invoices->Rows()[0].ID == paid ? 0 : 1;
    invoices->DBGrid->setFocus();
    invoices->DBGrid->setCurrentCell(paidRow, 0);
    Dialogs.Answer(mrYes);
    invoices->btnDelete->click();
    EXPECT_EQ(Dialogs.Questions().size(), 4u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(paid)), 0);
    ASSERT_EQ(invoices->DBGrid->rowCount(), 1);
    ExpectBooksBalance();
}

// "Fiscal Payment" pays what an invoice owes in the fiscal currency: a rupiah invoice owes none
// and is refused with its message; a taxed dollar invoice opens the vendor payment ("-1" with
// the vendor and the invoice). The button then runs the fiscal payment when clicked.
TEST_F(PurchaseEntryWindowsTest, AFiscalPaymentIsOpenedOnlyForAFiscalOwing)
{
    const int rupiah = SavedInvoice("B", "5", "2000");
    OpenInvoice(rupiah);
    QString page, idText;
    TParamData params;
    PI->OpenPage = [&](const QString& p, const QString& id, const TParamData& pr) {
        page = p;
        idText = id;
        params = pr;
    };
    Dialogs.Answer(mrOk);
    PI->mnuFiscalPayment->trigger();
    EXPECT_TRUE(page.isEmpty());
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions()[0].message, QStringLiteral("Tidak ada hutang fiskal yang harus dibayar!"));
    EXPECT_EQ(PI->ProceedInvoiceButton->text(), QStringLiteral("Pembayaran Fiskal"));
    PI.reset();

    Exec(QStringLiteral("update PERSONDATA set TAX1ID = 1 where ID = %1").arg(DollarVendor));
    Commit();
    int dollar = 0;
    {
        auto dm = Invoice({{"B", "5", "20"}}, DollarVendor);
        dm->SetRate(C("15000"));
        dm->SetFiscalRate(C("15000"));
        dm->SetInvoiceIsTaxable(true);
        dm->SaveAndCommit();
        dollar = dm->Header().APInvoiceID;
    }
    ASSERT_NE(Read(QStringLiteral("select coalesce(OWINGDC, 0) from APINV where APINVOICEID = %1").arg(dollar)), Currency());
    OpenInvoice(dollar);
    PI->OpenPage = [&](const QString& p, const QString& id, const TParamData& pr) {
        page = p;
        idText = id;
        params = pr;
    };
    PI->mnuFiscalPayment->trigger();
    EXPECT_EQ(page, QStringLiteral("TShowPage_VendorPayment"));
    EXPECT_EQ(idText, QStringLiteral("-1"));
    EXPECT_EQ(params.Int1, DollarVendor);
    EXPECT_EQ(params.Int2, dollar);
    // "Purchase Payment" ticked again: its owing, "-2".
    PI->mnuPurchasePayment->trigger();
    EXPECT_EQ(idText, QStringLiteral("-2"));
}

// "Purchase Payment" of a saved invoice opens the vendor payment of its owing ("-2" with the
// vendor and the invoice), and that payment pays it whole; a paid invoice has nothing to pay.
// "Make Invoice" of a receive item opens a new invoice billing it, which takes its lines.
TEST_F(PurchaseEntryWindowsTest, PaymentAndMakeInvoiceOpenTheirDocumentsPrefilled)
{
    const int invoice = SavedInvoice("B", "5", "2000");
    OpenInvoice(invoice);
    QString page, idText;
    TParamData params;
    PI->OpenPage = [&](const QString& p, const QString& id, const TParamData& pr) {
        page = p;
        idText = id;
        params = pr;
    };
    PI->ProceedInvoiceButton->click();
    EXPECT_EQ(page, QStringLiteral("TShowPage_VendorPayment"));
    EXPECT_EQ(idText, QStringLiteral("-2"));
    EXPECT_EQ(params.Int1, Vendor);
    EXPECT_EQ(params.Int2, invoice);
    Cheque = std::make_unique<TfrmAPCheque>(nullptr, Db.get(), -2, params.Int1, params.Int2, Clerk);
    Show(Cheque.get());
    ASSERT_EQ(Cheque->Module().Allocations().size(), 1u);
    EXPECT_EQ(Cheque->Module().Header().ChequeAmount, C("11000"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(invoice)), Currency());
    // Nothing is owed any more: refused with its message, nothing opened.
    page.clear();
    PI.reset();
    OpenInvoice(invoice);
    PI->OpenPage = [&](const QString& p, const QString&, const TParamData&) { page = p; };
    Dialogs.Answer(mrOk);
    PI->ProceedInvoiceButton->click();
    EXPECT_TRUE(page.isEmpty());
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions()[0].message, QStringLiteral("Tidak ada hutang faktur yang harus dibayar!"));

    // A receive item of 4 of B, saved, made into an invoice.
    int receipt = 0;
    {
        auto ri = Invoice({{"B", "4", "1500"}}, Vendor, true);
        ri->SaveAndCommit();
        receipt = ri->Header().APInvoiceID;
    }
    PI = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, receipt, true);
    Show(PI.get());
    PI->OpenPage = [&](const QString& p, const QString& id, const TParamData& pr) {
        page = p;
        idText = id;
        params = pr;
    };
    // "Buat &Faktur" is the access key Alt+F away.
    EXPECT_EQ(PI->btnMakeInvoice->text(), QStringLiteral("Buat &Faktur"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F, Qt::AltModifier).Type(3000));
    QTest::qWaitFor([&] { return !page.isEmpty(); }, 2000);
    EXPECT_EQ(page, QStringLiteral("TShowPage_PurchaseInvoice"));
    EXPECT_EQ(params.Int1, Vendor);
    EXPECT_EQ(params.Int2, receipt);
    auto bill = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, -1, false, params.Int1, params.Int2);
    Show(bill.get());
    ASSERT_EQ(bill->Module().LineCount(), 1);
    EXPECT_EQ(bill->Module().Line(0).RIID, receipt);
    EXPECT_EQ(bill->Module().Line(0).Quantity, C("4"));
    EXPECT_FALSE(bill->DBGrid2->item(0, TfrmAPInvoice::ColRI)->text().isEmpty());
    // The vendor's bill number is what the clerk types next.
    EXPECT_TRUE(bill->editInvoiceNo->hasFocus());
    // The page "B&iaya" is Alt+I away, and puts the keyboard into the expense grid.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("INV-F")).Key(Qt::Key_I, Qt::AltModifier).Type(3000));
    ASSERT_EQ(bill->PageControl1->currentWidget(), bill->tsExpenses);
    ASSERT_TRUE(QTest::qWaitFor([&] { return bill->DBGrid1->hasFocus(); }, 3000));
    EXPECT_TRUE(bill->PageControl1->tabText(bill->PageControl1->indexOf(bill->tsExpenses)).startsWith(QStringLiteral("B&iaya")));
    // Alt+B is still the button Baru's.
    EXPECT_EQ(bill->btnNew->text(), QStringLiteral("&Baru"));
    Dialogs.Answer(mrNo);
    bill->close();
}

// Next and Previous walk the purchase invoices (not the receive items) in their order: Next after
// the last opens a new invoice, Previous on a new invoice without a vendor opens the last one
// without asking, Previous on the first stays.
TEST_F(PurchaseEntryWindowsTest, NextAndPreviousWalkTheInvoicesOfTheKind)
{
    const int first = SavedInvoice("B", "1", "1000");
    {
        auto ri = Invoice({{"B", "1", "1000"}}, Vendor, true);
        ri->SaveAndCommit();
    }
    const int second = SavedInvoice("B", "2", "1000");
    OpenInvoice();
    PI->btnPrevious->click();
    EXPECT_EQ(PI->Module().Header().APInvoiceID, second);
    EXPECT_EQ(PI->btnPrevious->text(), QStringLiteral("Sebelu&mnya"));
    PI->btnPrevious->click();
    EXPECT_EQ(PI->Module().Header().APInvoiceID, first);
    PI->btnPrevious->click();
    EXPECT_EQ(PI->Module().Header().APInvoiceID, first);
    PI->btnNext->click();
    EXPECT_EQ(PI->Module().Header().APInvoiceID, second);
    PI->btnNext->click();
    EXPECT_TRUE(PI->Module().IsNewDocument());
    EXPECT_TRUE(Dialogs.Questions().empty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}

} // namespace

// A discount typed without its account (or an account without its amount) is not left behind
// when the clerk saves: the save is refused with the reason, nothing is stored, and the bill still
// owes all of it.
TEST_F(PurchaseEntryWindowsTest, AHalfTypedDiscountIsRefusedAtTheSaveNotDropped)
{
    const int bill = SavedInvoice("B", "5", "2000");  // 11,000
    ASSERT_NO_FATAL_FAILURE(OpenPaymentOfTheVendor());
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 1);
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("11000")).Key(Qt::Key_Tab).Text(QStringLiteral("500")).Key(Qt::Key_Tab).Type(5000));
    QApplication::processEvents();
    ASSERT_EQ(Cheque->Module().Allocations().size(), 1u);
    EXPECT_EQ(Cheque->DBGrid1->item(0, TfrmAPCheque::ColDiscount)->text(), Amount("500"));
    Dialogs.Answer(mrOk);
    Cheque->editChequeNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("CK-1")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Questions()[0].message, MSG_PI_EMPTY_DISCOUNT.Text());
    EXPECT_TRUE(Cheque->Module().IsNewPayment());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ")), 0);
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(bill)), C("11000"));
    // What was typed stays in view, the account cell current.
    EXPECT_EQ(Cheque->DBGrid1->item(0, TfrmAPCheque::ColDiscount)->text(), Amount("500"));
    EXPECT_EQ(Cheque->DBGrid1->currentColumn(), TfrmAPCheque::ColDiscAccount);
    // The account typed then: the payment and its discount are saved together.
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColDiscAccount);
    ASSERT_TRUE(ClerkKeyboard().Text(QString(Accounts::OfficeExpense)).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_FALSE(Cheque->Module().IsNewPayment());
    EXPECT_EQ(Read(QStringLiteral("select sum(DISCOUNT) from APINVCHQ_DISC")), C("500"));
    EXPECT_EQ(Read(QStringLiteral("select sum(PAYMENTAMOUNT) from APINVCHQ")), C("10500"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(bill)), Currency());
    ExpectBooksBalance();
}

// Amounts no one can pay, typed into the payment cell: each refused with its message, nothing
// allocated, the cell empty again.
TEST_F(PurchaseEntryWindowsTest, HostilePaymentAmountsAreRefusedInTheCell)
{
    SavedInvoice("B", "5", "2000");
    ASSERT_NO_FATAL_FAILURE(OpenPaymentOfTheVendor());
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 1);
    const QString cases[] = {QStringLiteral("-100"), QStringLiteral("1e300"), QStringLiteral("99999999999999999999999"),
                             QStringLiteral("12abc"), QStringLiteral("'; drop table APINV; --"), QStringLiteral("NaN")};
    size_t asked = 0;
    for (const QString& typed : cases) {
        SCOPED_TRACE(typed.toStdString());
        Dialogs.Answer(mrOk);
        Cheque->DBGrid1->setFocus();
        Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
        ASSERT_TRUE(ClerkKeyboard().Text(typed).Key(Qt::Key_Tab).Type(5000));
        QApplication::processEvents();
        EXPECT_EQ(Dialogs.Questions().size(), ++asked);
        EXPECT_TRUE(Cheque->Module().Allocations().empty());
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return Cheque->DBGrid1->item(0, TfrmAPCheque::ColPayment)->text().isEmpty(); }, 3000));
    }
    EXPECT_EQ(Read(QStringLiteral("select sum(OWING) from APINV")), C("11000"));
}

// The expenses-of-bill dialog as a clerk presses it: Enter in the number box takes the number and
// moves on, Enter on the date kind closes with OK; Del in the account box clears the account.
TEST_F(PurchaseEntryWindowsTest, EnterInTheExpensesOfBillDialogTakesTheNumberThenCloses)
{
    ASSERT_NO_FATAL_FAILURE(OpenInvoiceOfTheCarrier("GOODS-2"));
    ASSERT_NO_FATAL_FAILURE(TypeAFreightExpense("700"));
    ASSERT_EQ(PI->Module().ExpenseCount(), 1);
    ASSERT_NO_THROW(PI->Module().SetExpensesOfBill(QString(), QString(Accounts::FreightExpense)));
    // The clerk's keys, typed into the dialog the window's button shows modally.
    bool typed = false;
    QTimer::singleShot(0, [&] {
        TfrmExpensesOfBill* dialog = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] {
            dialog = PI->findChild<TfrmExpensesOfBill*>();
            return dialog && dialog->isVisible() && QApplication::activeWindow() == dialog;
        }, 3000));
        EXPECT_EQ(dialog->cboAPAccount->currentData().toString(), QString(Accounts::FreightExpense));
        // A number no invoice has: refused, the box keeps the focus and the dialog stays.
        Dialogs.Answer(mrOk);
        dialog->edtInvoiceNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("NOPE")).Key(Qt::Key_Return).Type(3000));
        EXPECT_EQ(Dialogs.Questions().size(), 1u);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->edtInvoiceNo->hasFocus());
        EXPECT_TRUE(PI->Module().Header().ExpensesOfBillNo.isEmpty());
        dialog->edtInvoiceNo->selectAll();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("GOODS-2")).Key(Qt::Key_Return).Type(3000));
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_TRUE(dialog->lookupJournalDateType->hasFocus());
        EXPECT_EQ(PI->Module().Header().ExpensesOfBillNo, QStringLiteral("GOODS-2"));
        // Del in the account box clears the difference account.
        dialog->cboAPAccount->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
        EXPECT_TRUE(PI->Module().Header().ExpensesOfBillAccount.isEmpty());
        EXPECT_TRUE(dialog->cboAPAccount->currentData().toString().isEmpty());
        dialog->lookupJournalDateType->setFocus();
        typed = true;
        ClerkKeyboard().Key(Qt::Key_Down).Key(Qt::Key_Return).Type(3000);
    });
    PI->PageControl1->setCurrentWidget(PI->tsExpenses);
    PI->btnExpensesofBill->click();
    ASSERT_TRUE(typed);
    EXPECT_FALSE(PI->findChild<TfrmExpensesOfBill*>());
    EXPECT_EQ(PI->Module().Header().ExpensesOfBillNo, QStringLiteral("GOODS-2"));
    EXPECT_EQ(PI->Module().Header().ExpensesJournalDateType, 1);
    EXPECT_TRUE(PI->Module().Header().ExpensesOfBillAccount.isEmpty());
    EXPECT_EQ(Dialogs.Questions().size(), 1u);
}

// A date the box cannot read is not passed over by Ctrl+S: the save is refused with the reason
// and nothing is stored; the date typed right then saves.
TEST_F(PurchaseEntryWindowsTest, AnUnreadableDateIsRefusedAtTheSave)
{
    OpenInvoice();
    ASSERT_TRUE(HeaderTyped(QStringLiteral("INV-11")));
    ASSERT_NO_FATAL_FAILURE(TypeALineOfB());
    const TDateTime before = PI->Module().Header().InvoiceDate;
    Dialogs.Answer(mrOk);
    PI->editInvoiceDate->setFocus();
    PI->editInvoiceDate->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("31x12")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(Dialogs.Questions()[0].message.contains(PI->editInvoiceDate->text()));
    EXPECT_TRUE(PI->Module().IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV")), 0);
    EXPECT_TRUE(PI->editInvoiceDate->hasFocus());
    EXPECT_EQ(PI->Module().Header().InvoiceDate, before);
    // The date typed readably: it goes with the invoice.
    const TDateTime date(before.Value() - 3);
    PI->editInvoiceDate->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(DateToStr(date)).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_FALSE(PI->Module().IsNewDocument());
    EXPECT_EQ(PI->Module().Header().InvoiceDate.Value(), date.Value());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where INVOICENO = 'INV-11' and INVOICEDATE = '%1'")
                       .arg(FormatDateTime(QStringLiteral("yyyy-mm-dd"), date))),
              1);
}

// The payment's dates alike: an unreadable cheque date, left with Tab, is refused at the save too.
TEST_F(PurchaseEntryWindowsTest, AnUnreadablePaymentDateIsRefusedAtTheSave)
{
    SavedInvoice("B", "5", "2000");
    ASSERT_NO_FATAL_FAILURE(OpenPaymentOfTheVendor());
    ASSERT_NO_FATAL_FAILURE(TickTheFirstBill());
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    Cheque->editChequeDate->setFocus();
    Cheque->editChequeDate->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("99/99")).Key(Qt::Key_Tab).Type(5000));
    ASSERT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Cheque->editDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("x")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Questions().size(), 2u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(Dialogs.Questions()[1].message.contains(QStringLiteral("99/99")));
    EXPECT_TRUE(Cheque->Module().IsNewPayment());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ")), 0);
    EXPECT_EQ(Read(QStringLiteral("select sum(OWING) from APINV")), C("11000"));
}

// Two clerks at two payment windows tick the same bill: the second is refused while the first
// holds it and its tick goes; after the first saves, the second window's save stores nothing of it.
TEST_F(PurchaseEntryWindowsTest, TwoPaymentWindowsNeverPayOneBillTwice)
{
    const int bill = SavedInvoice("B", "5", "2000");  // 11,000
    auto other = OpenCompany(Company.Path());
    ASSERT_NO_FATAL_FAILURE(OpenPaymentOfTheVendor());
    ASSERT_NO_FATAL_FAILURE(TickTheFirstBill());

    auto second = std::make_unique<TfrmAPCheque>(nullptr, other.get(), -1, 0, 0, Clerk);
    Show(second.get());
    second->editVendorNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(second->DBGrid1->rowCount(), 1);
    Dialogs.Answer(mrOk);
    second->DBGrid1->setFocus();
    second->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    QApplication::processEvents();
    ASSERT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(second->Module().Allocations().empty());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return second->DBGrid1->item(0, TfrmAPCheque::ColPay)->checkState() == Qt::Unchecked; }, 3000));

    // The first saves; the second types the whole owing into the cell and is refused.
    Cheque->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Cheque.get()));
    Cheque->editChequeNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("CK-A")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Cheque->Module().IsNewPayment());
    second->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(second.get()));
    Dialogs.Answer(mrOk);
    second->DBGrid1->setFocus();
    second->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("11000")).Key(Qt::Key_Tab).Type(5000));
    QApplication::processEvents();
    EXPECT_EQ(Dialogs.Questions().size(), 2u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(second->Module().Allocations().empty());
    second.reset();
    other.reset();
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(bill)), Currency());
    EXPECT_EQ(Read(QStringLiteral("select sum(PAYMENTAMOUNT) from APINVCHQ")), C("11000"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ")), 1);
    ExpectBooksBalance();
}

// Texts longer than the invoice keeps, typed into the line and expense cells: the cell takes no
// more than is kept, the save goes through, and what the cell showed is what was stored.
TEST_F(PurchaseEntryWindowsTest, LongTextsInTheCellsAreKeptAsShown)
{
    OpenInvoice();
    ASSERT_TRUE(HeaderTyped(QStringLiteral("INV-12")));
    ASSERT_NO_FATAL_FAILURE(TypeALineOfB());
    const QString longText = QStringLiteral("Semen 'x'; -- ") + QString(200, QLatin1Char('z'));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColDescription);
    QTest::keyClick(PI->DBGrid2, Qt::Key_F2);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Text(longText).Key(Qt::Key_Return).Type(8000));
    PI->PageControl1->setCurrentWidget(PI->tsExpenses);
    PI->DBGrid1->setFocus();
    PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpAccount);
    ASSERT_TRUE(ClerkKeyboard().Text(QString(Accounts::FreightExpense)).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Text(QStringLiteral("4000")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().ExpenseCount(), 1);
    PI->DBGrid1->setFocus();
    PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpNotes);
    ASSERT_TRUE(ClerkKeyboard().Text(longText).Key(Qt::Key_S, Qt::ControlModifier).Type(8000));
    EXPECT_TRUE(Dialogs.Questions().empty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_FALSE(PI->Module().IsNewDocument());
    const QString shownLine = PI->DBGrid2->item(0, TfrmAPInvoice::ColDescription)->text();
    const QString shownNote = PI->DBGrid1->item(0, TfrmAPInvoice::ExpNotes)->text();
    EXPECT_TRUE(longText.startsWith(shownLine));
    EXPECT_TRUE(longText.startsWith(shownNote));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINVDET where DESCRIPTION = '%1'").arg(QString(shownNote).replace(QLatin1Char('\''), QStringLiteral("''")))), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET where ITEMOVDESC = '%1'").arg(QString(shownLine).replace(QLatin1Char('\''), QStringLiteral("''")))), 1);
    ExpectBooksBalance();
}

// The cash paid with the invoice shows only on an invoice paid so; the clerk changes its amount
// there (no signs), more than the invoice is refused at the save with nothing stored, and 0
// leaves the invoice unpaid and the box gone.
TEST_F(PurchaseEntryWindowsTest, TheCashPaidShowsOnAnInvoicePaidSoAndTakesItsAmount)
{
    OpenInvoice();
    EXPECT_FALSE(PI->edtPayment->isVisible());
    EXPECT_FALSE(PI->lblPayment->isVisible());
    PI.reset();
    int id = 0;
    {
        auto paid = Invoice({{"B", "2", "1000"}});
        paid->SetInvoiceNo(QStringLiteral("INV-13"));
        paid->SetPayment(QString(Accounts::Cash), C("500"), March5);
        paid->SaveAndCommit();
        id = paid->Header().APInvoiceID;
    }
    const Currency total = Read(QStringLiteral("select INVOICEAMOUNT from APINV where APINVOICEID = %1").arg(id));
    OpenInvoice(id);
    ASSERT_TRUE(PI->edtPayment->isVisible());
    EXPECT_TRUE(PI->lblPayment->isVisible());
    EXPECT_EQ(PI->lblPayment->text(), QStringLiteral("Pembayaran"));
    EXPECT_EQ(PI->cboBank->currentData().toString(), QString(Accounts::Cash));
    EXPECT_FALSE(PI->cboBank->isEnabled());
    EXPECT_EQ(PI->edtPayment->text(), Amount("500"));
    // Signs are dropped; more than the invoice is refused at the save.
    PI->edtPayment->setFocus();
    PI->edtPayment->selectAll();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("-+999999")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select PAYMENT from APINV where APINVOICEID = %1").arg(id)), C("500"));
    PI->Module().Cancel();
    PI.reset();
    // Another amount from the same bank, typed and saved with Ctrl+S.
    OpenInvoice(id);
    PI->edtPayment->setFocus();
    PI->edtPayment->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("750")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select PAYMENT from APINV where APINVOICEID = %1").arg(id)), C("750"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(id)), total - C("750"));
    // 0: the invoice is unpaid, its bank forgotten, and the box is gone.
    PI->edtPayment->setFocus();
    PI->edtPayment->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("0")).Key(Qt::Key_Tab).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1 and PAIDFROM is null").arg(id)), 1);
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(id)), total);
    EXPECT_FALSE(PI->edtPayment->isVisible());
    ExpectBooksBalance();
}

// A stored line of four boxes at a price of its own: an item the company no longer buys typed
// over its item is refused in a message box, and the line keeps its item, unit, quantity and
// price; the clerk goes on typing the quantity and saves, and the company holds that line.
TEST_F(PurchaseEntryWindowsTest, AnItemRefusedOverALinesItemLeavesTheLineAsItWas)
{
    Exec(QStringLiteral("update ITEM set SUSPENDED = 1 where ITEMNO = 'B'"));
    Commit();
    OpenInvoice();
    ASSERT_TRUE(HeaderTyped(QStringLiteral("INV-14")));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("A"))
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("4"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_F2)
                    .Key(Qt::Key_Down)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("25000"))
                    .Key(Qt::Key_S, Qt::ControlModifier)
                    .Type(5000));
    ASSERT_FALSE(PI->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int id = PI->Module().Header().APInvoiceID;
    ASSERT_EQ(PI->Module().LineCount(), 1);
    ASSERT_EQ(PI->Module().Line(0).ItemUnit, QStringLiteral("BOX"));

    Dialogs.Answer(mrOk);
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Type(5000));
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_TRUE(Dialogs.Questions()[0].message.contains(QStringLiteral("B"))) << Dialogs.Questions()[0].message.toStdString();
    ASSERT_EQ(PI->Module().LineCount(), 1);
    const TAPInvoiceLine& line = PI->Module().Line(0);
    EXPECT_EQ(line.ItemNo, QStringLiteral("A"));
    EXPECT_EQ(line.ItemUnit, QStringLiteral("BOX"));
    EXPECT_EQ(line.Quantity, C("4"));
    EXPECT_EQ(line.BrutoUnitPrice, C("25000"));
    EXPECT_EQ(PI->DBGrid2->item(0, TfrmAPInvoice::ColItem)->text(), QStringLiteral("A"));
    EXPECT_EQ(PI->Module().Header().ItemAmount, C("100000"));

    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("3")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(PI->Module().IsModified());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET where APINVOICEID = %1").arg(id)), 1);
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from APITMDET where APINVOICEID = %1 and ITEMNO = 'A' and ITEMUNIT = 'BOX' "
                                  "and BRUTOUNITPRICE = 25000")
                       .arg(id)),
              C("3"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), C("30"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY * COST) from ITEMHIST where ITEMNO = 'A'")), C("75000"));
    ExpectBooksBalance();
}


// A dollar vendor typed on a new invoice: its rate is asked in the exchange-rate prompt, which
// shows the rate the dollar was last used at; the clerk's rate prices the bill, its journal and
// its stock. The next dollar bill proposes that rate and its fiscal rate; a receive item of the
// vendor asks nothing.
TEST_F(PurchaseEntryWindowsTest, ADollarVendorsRateIsAskedAndTheNextBillProposesIt)
{
    QStringList asked;
    QString typedRate = QStringLiteral("14500");
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* prompt = qobject_cast<QWidget*>(QApplication::activeModalWidget());
        if (!prompt || prompt->objectName() != QLatin1String("frmExRate") || !prompt->isVisible())
            return;
        auto* caption = prompt->findChild<QLabel*>(QStringLiteral("lblCaption"));
        auto* edit = prompt->findChild<QLineEdit*>(QStringLiteral("editRate"));
        auto* ok = prompt->findChild<QPushButton*>(QStringLiteral("btnOK"));
        if (!caption || !edit || !ok)
            return;
        asked << prompt->windowTitle() + QLatin1Char('|') + caption->text() + QLatin1Char('|') + edit->text();
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, typedRate);
        ok->click();
    });
    watcher.start(20);
    OpenInvoice();
    PI->cboVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P21")).Type(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 5000));
    const QString dollar = SelectText(Q(), QStringLiteral("select CURRENCYNAME from CURRENCY where CURRENCYID = %1").arg(Dollar));
    Commit();
    const Currency cardRate = Read(QStringLiteral("select EXCHANGERATE from CURRENCY where CURRENCYID = %1").arg(Dollar));
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], dollar + QLatin1Char('|') + Format(MSG_SET_EXCHANGE_RATE.Text(), {dollar}) + QLatin1Char('|') +
                            FormatFloat(QStringLiteral("#,##0.####"), cardRate.ToDouble()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PI->Module().Header().Rate == C("14500"); }, 3000));
    EXPECT_EQ(PI->editRate->text(), Amount("14500"));
    PI->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("USD-7")).Key(Qt::Key_Tab).Type(3000));
    PI->editFiscalRate->setFocus();
    PI->editFiscalRate->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("15000")).Key(Qt::Key_Tab).Type(3000));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("A"))
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("3"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_F2)
                    .Key(Qt::Key_Down)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Text(Dec("12", "5"))
                    .Key(Qt::Key_S, Qt::ControlModifier)
                    .Type(5000));
    ASSERT_FALSE(PI->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int id = PI->Module().Header().APInvoiceID, gl = PI->Module().Header().GLHistID;
    EXPECT_EQ(Read(QStringLiteral("select RATE from APINV where APINVOICEID = %1").arg(id)), C("14500"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(id)), C("37.5"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable, true), C("-37.5"));
    EXPECT_EQ(JournalAmount(gl, Accounts::DollarPayable), C("-543750"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), C("30"));
    EXPECT_EQ(Read(QStringLiteral("select COST from ITEMHIST where ITEMNO = 'A'")), C("18125"));
    ExpectBooksBalance();

    // The next dollar bill: the last rate is proposed and the clerk keeps it.
    PI.reset();
    typedRate.clear();
    OpenInvoice();
    PI->cboVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P21")).Type(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.size() == 2; }, 5000));
    EXPECT_TRUE(asked[1].endsWith(QLatin1Char('|') + Amount("14500"))) << asked[1].toStdString();
    QTest::qWait(50);
    EXPECT_EQ(PI->Module().Header().Rate, C("14500"));
    EXPECT_EQ(PI->Module().Header().FiscalRate, C("15000"));

    // The workstation remembers vendors: the new bill starts with the dollar vendor and asks no
    // rate, the clerk has not chosen the vendor now.
    PI.reset();
    struct RememberVendors {
        RememberVendors() { Write(true); }
        ~RememberVendors() { Write(false); }
        static void Write(bool on)
        {
            TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).WriteBool(QStringLiteral("PREFERENCES"),
                                                                            QStringLiteral("Remember_Vendor"), on);
        }
    };
    {
        const RememberVendors remember;
        OpenInvoice();
        EXPECT_EQ(PI->Module().Header().VendorID, DollarVendor);
        QTest::qWait(100);
        EXPECT_EQ(asked.size(), 2);
        PI.reset();
    }

    // A receive item has no rate to ask.
    PI = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, -1, true);
    Show(PI.get());
    PI->cboVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P21")).Type(5000));
    ASSERT_EQ(PI->Module().Header().VendorID, DollarVendor);
    QTest::qWait(100);
    EXPECT_EQ(asked.size(), 2);
    watcher.stop();
}

// The unit picked for a line carries its price along: item A's card price of 5,000 a piece is
// 50,000 a box of ten, and back to pieces 5,000 again; the bill stores the box at its price.
TEST_F(PurchaseEntryWindowsTest, ThePriceFollowsTheUnitPickedForALine)
{
    OpenInvoice();
    ASSERT_TRUE(HeaderTyped(QStringLiteral("INV-15")));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    ASSERT_EQ(PI->Module().Line(0).BrutoUnitPrice, C("5000"));
    const auto pickUnit = [&](int key) {
        PI->DBGrid2->setFocus();
        PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColUnit);
        return ClerkKeyboard().Key(Qt::Key_F2).Key(key).Key(Qt::Key_Return).Type(5000);
    };
    ASSERT_TRUE(pickUnit(Qt::Key_Down));
    ASSERT_EQ(PI->Module().Line(0).ItemUnit, QStringLiteral("BOX"));
    EXPECT_EQ(PI->Module().Line(0).BrutoUnitPrice, C("50000"));
    EXPECT_EQ(PI->Module().Line(0).ExtAmount, C("100000"));
    EXPECT_EQ(PI->DBGrid2->item(0, TfrmAPInvoice::ColPrice)->text(), Amount("50000"));
    EXPECT_EQ(PI->DBGrid2->item(0, TfrmAPInvoice::ColAmount)->text(), Amount("100000"));
    ASSERT_TRUE(pickUnit(Qt::Key_Up));
    ASSERT_EQ(PI->Module().Line(0).ItemUnit, QStringLiteral("PCS"));
    EXPECT_EQ(PI->Module().Line(0).BrutoUnitPrice, C("5000"));
    ASSERT_TRUE(pickUnit(Qt::Key_Down));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(PI->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int id = PI->Module().Header().APInvoiceID;
    EXPECT_EQ(Read(QStringLiteral("select BRUTOUNITPRICE from APITMDET where APINVOICEID = %1 and ITEMUNIT = 'BOX' and "
                                  "QUANTITY = 2").arg(id)),
              C("50000"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A'")), C("20"));
    EXPECT_EQ(Read(QStringLiteral("select COST from ITEMHIST where ITEMNO = 'A'")), C("5000"));
    ExpectBooksBalance();
}

// A new bill typed in the window whose proposed number another clerk takes: Ctrl+S renumbers it
// and the server refuses the commit. Another clerk takes the number chosen; the clerk changes the
// quantity and presses Ctrl+S again: the bill is stored under the next free number, its goods in
// once, as last typed.
TEST_F(PurchaseEntryWindowsTest, ARefusedBillWhoseChosenNumberIsTakenIsStoredByTheNextCtrlS)
{
    CreateCommitRefusal(*Db);
    SavedInvoice("B", "1", "100");
    OpenInvoice();
    const QString n0 = PI->editSeqNo->text(), n1 = NextDocumentNumber(n0), n2 = NextDocumentNumber(n1);
    ASSERT_TRUE(HeaderTyped(QStringLiteral("INV-77")));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    SavedInvoice("B", "1", "100");

    MarkCommitRefused(*Db, *PI->Module().WorkTransaction(), true);
    // The change of the taken number is asked, the refusal told.
    Dialogs.Answer(mrYes);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QApplication::processEvents();
    EXPECT_TRUE(PI->Module().IsNewDocument());
    EXPECT_EQ(PI->editSeqNo->text(), n1);
    Dialogs.Restart();
    SavedInvoice("B", "1", "100");

    QApplication::setActiveWindow(PI.get());
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColQuantity);
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("3")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QApplication::processEvents();
    EXPECT_FALSE(PI->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where INVOICENO = 'INV-77' and SEQUENCENO = '%1'").arg(n2)), 1);
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = 'B'")), C("6"));
    ExpectBooksBalance();
}

// A stored bill opened and saved unchanged with Ctrl+S, its commit refused: closing the window
// asks nothing, as nothing was changed.
TEST_F(PurchaseEntryWindowsTest, AnUnchangedBillRefusedAtCtrlSClosesWithoutAQuestion)
{
    CreateCommitRefusal(*Db);
    const int id = SavedInvoice("B", "1", "100");
    OpenInvoice(id);
    MarkCommitRefused(*Db, *PI->Module().WorkTransaction(), true);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QApplication::processEvents();
    Dialogs.Restart();
    Dialogs.Answer(mrNo);
    EXPECT_TRUE(PI->close());
    EXPECT_EQ(Dialogs.Questions().size(), 0u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}

// A bill whose goods came into warehouse 0 (the one a new company is made with) shows that
// warehouse in its header, not the empty choice.
TEST_F(PurchaseEntryWindowsTest, ABillOfWarehouseZeroShowsItsWarehouse)
{
    Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (0, 'CENTRE')"));
    Commit();
    auto dm = Invoice({{"A", "2", "3000"}});
    dm->SetWarehouseID(0);
    dm->SaveAndCommit();
    const int id = dm->Header().APInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select WAREHOUSEID from APINV where APINVOICEID = %1").arg(id)), C("0"));
    OpenInvoice(id);
    EXPECT_EQ(PI->cboWarehouse->currentText(), QStringLiteral("CENTRE"));
    EXPECT_EQ(PI->cboWarehouse->currentData().toInt(), 0);
}

// The term discount of the footer is by the terms the bill has now: those the clerk picks in
// place of the vendor's, on a stored bill as on a new one.
TEST_F(PurchaseEntryWindowsTest, TheFootersTermDiscountFollowsTheTermsPicked)
{
    using namespace SalesFormText;
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS) values (3, '2/10 n 30', '2', "
                        "10, 30)"));
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS) values (4, 'n 60', null, "
                        "0, 60)"));
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS) values (5, '1/10 n 30', '1', "
                        "10, 30)"));
    Exec(QStringLiteral("update PERSONDATA set TERMSID = 3 where ID = %1").arg(Vendor));
    Commit();
    const int bill = SavedInvoice("B", "1", "3000"); // 3,300 with its tax
    const QString gap(3, QLatin1Char(' '));
    const auto termDiscount = [&] {
        const QString text = PI->lblFooter->text();
        const qsizetype at = text.lastIndexOf(TERM_DISC.Text() + QLatin1Char(' '));
        return at < 0 ? text : text.mid(at);
    };
    const auto pick = [&](int termsID) {
        PI->cboTerms->setFocus();
        QTest::keyClick(PI->cboTerms, Qt::Key_Home);
        for (int i = 0; i < PI->cboTerms->count() && PI->cboTerms->currentData().toInt() != termsID; ++i)
            QTest::keyClick(PI->cboTerms, Qt::Key_Down);
        ASSERT_EQ(PI->Module().Header().TermsID, termsID);
    };
    const auto expected = [&](const char* amount) -> QString {
        return TERM_DISC.Text() + QLatin1Char(' ') + Amount(amount) + gap;
    };
    OpenInvoice(bill);
    EXPECT_EQ(termDiscount(), expected("66"));
    pick(4);
    EXPECT_EQ(termDiscount(), expected("0"));
    pick(5);
    EXPECT_EQ(termDiscount(), expected("33"));
    PI.reset();
    OpenInvoice();
    ASSERT_TRUE(HeaderTyped(QStringLiteral("F-77")));
    TypeALineOfB();
    ASSERT_EQ(PI->Module().Header().TermsID, 3);
    EXPECT_EQ(termDiscount(), expected("88")); // two of B: 4,400
    pick(4);
    EXPECT_EQ(termDiscount(), expected("0"));
}

// A bill made from a receive item through "Make Invoice" keeps a warehouse of its own, so its
// printed form finds its header and says its amount in words.
TEST_F(PurchaseEntryWindowsTest, ABillMadeFromAReceiveItemPrintsItsAmountInWords)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    int receipt = 0;
    {
        auto ri = Invoice({{"B", "4", "2500"}}, Vendor, true);
        ri->SaveAndCommit();
        receipt = ri->Header().APInvoiceID;
    }
    PI = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, receipt, true);
    Show(PI.get());
    TParamData params;
    PI->OpenPage = [&](const QString&, const QString&, const TParamData& pr) { params = pr; };
    PI->btnMakeInvoice->click();
    ASSERT_EQ(params.Int2, receipt);
    auto bill = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, -1, false, params.Int1, params.Int2);
    Show(bill.get());
    ASSERT_TRUE(bill->editInvoiceNo->hasFocus());
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("INV-RI-4")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_FALSE(bill->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int id = bill->Module().Header().APInvoiceID;
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APINV a join WAREHS w on w.WAREHOUSEID = a.WAREHOUSEID "
                                  "where a.APINVOICEID = %1").arg(id)),
              C("1"));
    int prints = 0;
    SetInventoryPrintHook([&](TfrxReport&, bool preview) {
        ++prints;
        EXPECT_TRUE(preview);
    });
    bill->btnPreview->click();
    ASSERT_EQ(prints, 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const QString text = PreviewPdfText("bill-of-receive-item-preview");
    EXPECT_TRUE(text.contains(QStringLiteral("INV-RI-4"))) << text.toStdString();
    EXPECT_TRUE(text.contains(Amount("11000"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Sebelas ribu"), Qt::CaseInsensitive)) << text.toStdString();
    Dialogs.Answer(mrNo);
    bill->close();
}

// A bill of an expense only whose warehouse the clerk emptied: a company keeping one warehouse
// stores it with its first warehouse; one keeping several refuses it, puts the clerk on the
// warehouse list and stores nothing until one is chosen.
TEST_F(PurchaseEntryWindowsTest, ABillWithoutAWarehouseTakesTheFirstOrIsRefused)
{
    ScopedPreferences prefs(Q());
    const int first = SelectInteger(Q(), QStringLiteral("select min(WAREHOUSEID) from WAREHS"));
    const auto typeTheBill = [&](const QString& billNo) {
        OpenInvoice();
        ASSERT_TRUE(HeaderTyped(billNo));
        PI->PageControl1->setCurrentWidget(PI->tsExpenses);
        PI->DBGrid1->setFocus();
        PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpAccount);
        ASSERT_TRUE(ClerkKeyboard().Text(QString(Accounts::FreightExpense)).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Text(QStringLiteral("4000")).Key(Qt::Key_Return).Type(5000));
        ASSERT_EQ(PI->Module().ExpenseCount(), 1);
        // The warehouse list moved up to its empty entry; with one warehouse kept the list is
        // not shown, and a bill left without one (a memorized one, an imported one) comes so.
        ASSERT_EQ(PI->cboWarehouse->isVisible(), GetPreferenceData()->MultiWarehouse);
        if (PI->cboWarehouse->isVisible()) {
            PI->cboWarehouse->setFocus();
            ClerkKeyboard up;
            for (int i = 0; i < PI->cboWarehouse->count(); ++i)
                up.Key(Qt::Key_Up);
            ASSERT_TRUE(up.Key(Qt::Key_Tab).Type(3000));
        } else {
            PI->Module().SetWarehouseID(-1);
        }
        ASSERT_EQ(PI->Module().Header().WarehouseID, -1);
    };
    const auto stored = [&](const char* billNo) {
        return Read(QStringLiteral("select coalesce(max(WAREHOUSEID), -1) from APINV where INVOICENO = '%1'").arg(QLatin1String(billNo)));
    };

    GetPreferenceData()->MultiWarehouse = false;
    ASSERT_NO_FATAL_FAILURE(typeTheBill(QStringLiteral("INV-W1")));
    PI->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_FALSE(PI->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(stored("INV-W1"), Currency(first));
    PI.reset();

    GetPreferenceData()->MultiWarehouse = true;
    ASSERT_NO_FATAL_FAILURE(typeTheBill(QStringLiteral("INV-W2")));
    PI->editInvoiceNo->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages().last(), Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_WAREHOUSE.Text()}));
    EXPECT_TRUE(PI->Module().IsNewDocument());
    EXPECT_TRUE(PI->cboWarehouse->hasFocus());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APINV where INVOICENO = 'INV-W2'")), Currency());
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_FALSE(PI->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(stored("INV-W2"), Currency(PI->cboWarehouse->currentData().toInt()));
    EXPECT_GE(PI->cboWarehouse->currentData().toInt(), 0);
}

// A quantity the bill's line refuses is told in a message box over the window; what the clerk
// types after answering goes into the same cell again, never into the bill's header.
TEST_F(PurchaseEntryWindowsTest, AfterARefusedQuantityTheTypingGoesIntoTheSameCell)
{
    OpenInvoice();
    ASSERT_TRUE(HeaderTyped(QStringLiteral("INV-10")));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    const Currency before = PI->Module().Line(0).Quantity;
    Dialogs.SetShowWindow(true);
    Dialogs.SetActivateBackLater(true);
    for (const int key : {Qt::Key_Tab, Qt::Key_Return}) {
        SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Enter");
        Dialogs.Answer(mrOk);
        PI->DBGrid2->setFocus();
        PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColQuantity);
        ASSERT_TRUE(ClerkKeyboard().Text(Dec("1", "00001")).Key(key).Type(5000));
        ASSERT_EQ(Dialogs.Messages().size(), 1);
        EXPECT_EQ(PI->Module().Line(0).Quantity, before);
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("7")).Key(Qt::Key_Tab).Type(5000));
        EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(PI->Module().Line(0).Quantity, C("7"));
        EXPECT_EQ(PI->editInvoiceNo->text(), QStringLiteral("INV-10"));
        PI->DBGrid2->setFocus();
        PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColQuantity);
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1")).Key(Qt::Key_Tab).Type(5000));
        Dialogs.Restart();
    }
}

// The document's own warehouse shows where the company keeps several warehouses and does not
// keep them per line; a new document and a stored one alike.
TEST_F(PurchaseEntryWindowsTest, TheHeaderWarehouseShowsWhereTheCompanyKeepsSeveral)
{
    const int stored = SavedInvoice("B", "1", "100");
    ScopedPreferences prefs(Q());
    const struct {
        bool MultiWarehouse, PerLine, Shown;
    } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases)
        for (const int id : {-1, stored}) {
            SCOPED_TRACE(testing::Message() << "several " << c.MultiWarehouse << ", per line " << c.PerLine << ", id " << id);
            GetPreferenceData()->MultiWarehouse = c.MultiWarehouse;
            GetPreferenceData()->WarehousePerItem = c.PerLine;
            OpenInvoice(id);
            EXPECT_EQ(PI->cboWarehouse->isVisible(), c.Shown);
            EXPECT_EQ(PI->findChild<QLabel*>(QStringLiteral("lblWarehouse"))->isVisible(), c.Shown);
            PI.reset();
        }
}

// A save refused for the header puts the clerk on the field it names before the message: the
// vendor's bill number its other bill carries, and a bill left without its vendor.
TEST_F(PurchaseEntryWindowsTest, ARefusedSavePutsTheClerkOnTheFieldItNames)
{
    const int other = SavedInvoice("B", "1", "100");
    Exec(QStringLiteral("update APINV set INVOICENO = 'DUP-1' where APINVOICEID = %1").arg(other));
    Commit();
    const struct {
        const char* Name;
        bool NoVendor;
        QString Message;
        const char* FocusedOn;
    } cases[] = {
        {"number taken", false, Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {strInvoiceNo.Text()}), "editInvoiceNo"},
        {"no vendor", true, Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}), "cboVendor"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        OpenInvoice();
        if (c.NoVendor) {
            PI->editInvoiceNo->setFocus();
            ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("NEW-1")).Key(Qt::Key_Tab).Type(3000));
        } else {
            ASSERT_TRUE(HeaderTyped(QStringLiteral("DUP-1")));
        }
        TypeALineOfB();
        ASSERT_EQ(PI->Module().Header().VendorID > 0, !c.NoVendor);
        PI->DBGrid2->setFocus();
        PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColQuantity);
        Dialogs.Answer(mrOk);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        QApplication::processEvents();
        EXPECT_TRUE(PI->Module().IsNewDocument());
        EXPECT_EQ(Dialogs.Messages(), QStringList{c.Message});
        QWidget* focused = QApplication::focusWidget();
        EXPECT_EQ(focused ? focused->objectName() : QString(), QString::fromLatin1(c.FocusedOn));
        Dialogs.Restart();
        Dialogs.Answer(mrYes);
        PI.reset();
        Dialogs.Restart();
    }
}

// What the template hides of the header and footer goes with what belongs to it: the vendor's
// currency with the vendor, the "% =" between the discount's percentage and amount with the
// discount; listed as shown, they show.
TEST_F(PurchaseEntryWindowsTest, TheTemplateHidesTheVendorsCurrencyAndTheDiscountsSignWithThem)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    const int id = SavedInvoice("B", "1", "100");
    const int templateID = int(Read(QStringLiteral("select TEMPLATEID from APINV where APINVOICEID = %1").arg(id)).ToDouble());
    ASSERT_GT(templateID, 0);
    for (const int screen : {0, 1}) {
        SCOPED_TRACE(screen);
        Exec(QStringLiteral("update or insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, DEFAULTCAPTION, SCREEN) "
                            "values (%1, 0, 1, 'Pemasok', 'Pemasok', %2) matching (TEMPLATEID, SECTION, SEQ)")
                 .arg(templateID).arg(screen));
        Exec(QStringLiteral("update or insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, DEFAULTCAPTION, SCREEN) "
                            "values (%1, 3, 1, 'Potongan', 'Potongan', %2) matching (TEMPLATEID, SECTION, SEQ)")
                 .arg(templateID).arg(screen));
        Commit();
        OpenInvoice(id);
        ASSERT_GT(PI->Module().Header().VendorID, 0);
        EXPECT_EQ(PI->cboVendor->isVisible(), screen == 1);
        EXPECT_EQ(PI->lblVendorCurr->isVisible(), screen == 1);
        QLabel* percent = PI->findChild<QLabel*>(QStringLiteral("lblPercent"));
        ASSERT_TRUE(percent);
        EXPECT_EQ(percent->text(), QStringLiteral("% ="));
        EXPECT_EQ(PI->edtDiskon->isVisible(), screen == 1);
        EXPECT_EQ(percent->isVisible(), screen == 1);
        PI.reset();
    }
}

// The vendor the expenses are charged on to is named in the hint of its list, also when a
// stored bill shows it.
TEST_F(PurchaseEntryWindowsTest, TheChargedVendorsListHintsTheVendorItShows)
{
    OpenInvoiceOfTheCarrier("INV-CH");
    const int charged = int(Read(QStringLiteral("select APINVOICEID from APINV where INVOICENO = 'INV-CH'")).ToDouble());
    PI.reset();
    OpenInvoice(charged);
    ASSERT_GT(PI->Module().Header().ChargedVendorID, 0);
    EXPECT_FALSE(PI->cboShipVend->currentText().isEmpty());
    EXPECT_EQ(PI->cboShipVend->toolTip(), PI->cboShipVend->currentText());
}

// So does a refusal of the form number another bill carries, a date in no fiscal year, a cash discount above the items left
// once a line was lessened. Nothing is stored.
TEST_F(PurchaseEntryWindowsTest, AFormNumberDateOrDiscountRefusedPutsTheClerkOnIt)
{
    // The number is typed, as a new installation lets its clerks do.
    const testsupport::ScopedPreferences preferences(Db.get(), Tr.get());
    const int stored = SavedInvoice("A", "1", "10");
    Exec(QStringLiteral("update APINV set SEQUENCENO = 'PI-77' where APINVOICEID = %1").arg(stored));
    Commit();
    struct Case {
        const char* what;
        std::function<QWidget*()> type;  // what the clerk types; the field the refusal names
        std::function<QString()> message;
    };
    const Case cases[] = {
        {"form number taken",
         [&] {
             PI->editSeqNo->setFocus();
             PI->editSeqNo->selectAll();
             EXPECT_TRUE(ClerkKeyboard().Text(QStringLiteral("PI-77")).Key(Qt::Key_Tab).Type(3000));
             return static_cast<QWidget*>(PI->editSeqNo);
         },
         [] { return QStringLiteral("PI-77"); }},
        {"date in no fiscal year",
         [&] {
             PI->editInvoiceDate->setFocus();
             PI->editInvoiceDate->selectAll();
             EXPECT_TRUE(ClerkKeyboard().Text(DateToStr(EncodeDate(1990, 1, 2))).Key(Qt::Key_Tab).Type(3000));
             return static_cast<QWidget*>(PI->editInvoiceDate);
         },
         [] { return QString(); }},
        {"discount above the items",
         [&] {
             // The whole of the items (a whole number: the item's price is).
             const QString all = QString::number(qint64(PI->Module().Header().ItemAmount.ToDouble()));
             PI->edtDiskon->setFocus();
             PI->edtDiskon->selectAll();
             EXPECT_TRUE(ClerkKeyboard().Text(all).Key(Qt::Key_Tab).Type(3000));
             EXPECT_EQ(PI->Module().Header().CashDiscount, PI->Module().Header().ItemAmount);
             PI->DBGrid2->setFocus();
             PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColQuantity);
             EXPECT_TRUE(ClerkKeyboard().Text(QStringLiteral("1")).Key(Qt::Key_Return).Type(5000));
             EXPECT_GT(PI->Module().Header().CashDiscount, PI->Module().Header().ItemAmount);
             return static_cast<QWidget*>(PI->edtDiskon);
         },
         [] { return MSG_PI_DISCOUNT_OVER_ITEMS.Text(); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString billNo = QStringLiteral("INV-F%1").arg(++n);
        OpenInvoice();
        ASSERT_TRUE(HeaderTyped(billNo));
        ASSERT_NO_FATAL_FAILURE(TypeALineOfB());
        Dialogs.Restart();
        QWidget* named = c.type();
        ASSERT_EQ(Dialogs.Questions().size(), 0u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        Dialogs.Answer(mrOk);
        PI->DBGrid2->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        ASSERT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(Dialogs.Questions()[0].message.contains(c.message())) << Dialogs.Questions()[0].message.toStdString();
        EXPECT_TRUE(PI->Module().IsNewDocument());
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where INVOICENO = '%1'").arg(billNo)), 0);
        EXPECT_TRUE(named->hasFocus()) << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                                                        : std::string("nothing"));
        PI.reset();
    }
}

// A zero rate or fiscal rate typed into a stored dollar bill is refused "Rate cannot be Zero!",
// the clerk is put back on the rate with its text selected, and the bill keeps its rate.
TEST_F(PurchaseEntryWindowsTest, AZeroRateIsRefusedOnTheRateItself)
{
    int id = 0;
    {
        auto dm = Invoice({{"A", "1", "10"}}, DollarVendor);
        dm->SaveAndCommit();
        id = dm->Header().APInvoiceID;
    }
    const Currency rate = Read(QStringLiteral("select RATE from APINV where APINVOICEID = %1").arg(id));
    const Currency fiscal = Read(QStringLiteral("select FISCALRATE from APINV where APINVOICEID = %1").arg(id));
    OpenInvoice(id);
    for (QLineEdit* edit : {PI->editRate, PI->editFiscalRate}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        ASSERT_TRUE(edit->isVisible());
        ASSERT_FALSE(edit->isReadOnly());
        Dialogs.Restart();
        Dialogs.Answer(mrOk);
        edit->setFocus();
        edit->selectAll();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("0")).Key(Qt::Key_Tab).Type(3000));
        ASSERT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(Dialogs.Questions()[0].message, ERR_RATE_ZERO.Text());
        EXPECT_TRUE(edit->hasFocus());
        EXPECT_TRUE(QTest::qWaitFor([&] { return edit->selectedText() == edit->text() && !edit->text().isEmpty(); }, 2000));
        EXPECT_EQ(PI->Module().Header().Rate, rate);
        EXPECT_EQ(PI->Module().Header().FiscalRate, fiscal);
    }
}

// Item lines that come to nothing take no cash discount: the discount formula typed is cleared
// and both discount boxes are closed to the clerk; a price again opens them.
TEST_F(PurchaseEntryWindowsTest, LinesOfNoAmountCloseTheCashDiscount)
{
    OpenInvoice();
    ASSERT_TRUE(HeaderTyped(QStringLiteral("INV-D1")));
    ASSERT_NO_FATAL_FAILURE(TypeALineOfB());
    PI->edtDiskPersen->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("10%")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(PI->Module().Header().CashDiscPC, QStringLiteral("10%"));
    ASSERT_NE(PI->Module().Header().CashDiscount.Raw(), 0);
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColPrice);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("0")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().Header().ItemAmount.Raw(), 0);
    EXPECT_TRUE(PI->Module().Header().CashDiscPC.isEmpty());
    EXPECT_EQ(PI->Module().Header().CashDiscount.Raw(), 0);
    EXPECT_FALSE(PI->edtDiskPersen->isEnabled());
    EXPECT_FALSE(PI->edtDiskon->isEnabled());
    EXPECT_TRUE(PI->edtDiskPersen->text().isEmpty());
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColPrice);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("5")).Key(Qt::Key_Return).Type(5000));
    ASSERT_NE(PI->Module().Header().ItemAmount.Raw(), 0);
    EXPECT_TRUE(PI->edtDiskPersen->isEnabled());
    EXPECT_TRUE(PI->edtDiskon->isEnabled());
}

// The discount boxes follow the lines however they come to nothing: the last line of no amount
// deleted opens them again, and a stored bill whose lines come to nothing opens with them closed.
TEST_F(PurchaseEntryWindowsTest, TheCashDiscountFollowsLinesDeletedAndLinesStored)
{
    const auto discountOpen = [&] { return PI->edtDiskPersen->isEnabled() && PI->edtDiskon->isEnabled(); };
    const auto discountClosed = [&] { return !PI->edtDiskPersen->isEnabled() && !PI->edtDiskon->isEnabled(); };
    const auto typeAFreeLine = [&] {
        ASSERT_NO_FATAL_FAILURE(TypeALineOfB());
        PI->PageControl1->setCurrentWidget(PI->tsItems);
        PI->DBGrid2->setFocus();
        PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColPrice);
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("0")).Key(Qt::Key_Return).Type(5000));
        ASSERT_EQ(PI->Module().Header().ItemAmount.Raw(), 0);
    };
    OpenInvoice();
    ASSERT_TRUE(HeaderTyped(QStringLiteral("INV-D2")));
    ASSERT_NO_FATAL_FAILURE(typeAFreeLine());
    ASSERT_TRUE(discountClosed());
    // Ctrl+Del on the line, confirmed: no line is left to come to nothing.
    Dialogs.Answer(mrYes);
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(PI->Module().LineCount(), 0) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(discountOpen());

    // Stored with a free line and a freight expense, the bill opens again with the boxes closed.
    ASSERT_NO_FATAL_FAILURE(typeAFreeLine());
    ASSERT_NO_FATAL_FAILURE(TypeAFreightExpense("300"));
    ASSERT_EQ(PI->Module().ExpenseCount(), 1);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    const int stored = Rows(QStringLiteral("select max(APINVOICEID) from APINV where INVOICENO = 'INV-D2'"));
    ASSERT_GT(stored, 0) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    PI.reset();
    OpenInvoice(stored);
    ASSERT_EQ(PI->Module().LineCount(), 1);
    EXPECT_TRUE(discountClosed());
}

// The expense page as the bill's expense lines and its link to another bill stand: "As Expenses
// of Bill" waits for an expense none of which goes into the goods' cost, and the link taken in
// the dialog hides the two marks at once, while the dialog is still open; taken back, they show.
TEST_F(PurchaseEntryWindowsTest, TheExpensePageFollowsTheLinesAndTheLinkToAnotherBill)
{
    ASSERT_NO_FATAL_FAILURE(OpenInvoiceOfTheCarrier("GOODS-3"));
    PI->PageControl1->setCurrentWidget(PI->tsExpenses);
    EXPECT_FALSE(PI->btnExpensesofBill->isEnabled()) << "no expense to bill";
    ASSERT_NO_FATAL_FAILURE(TypeAFreightExpense("700"));
    ASSERT_EQ(PI->Module().ExpenseCount(), 1);
    EXPECT_TRUE(PI->btnExpensesofBill->isEnabled());
    // Charged on to another vendor, the expense is in the goods' cost: no link then.
    PI->DBGrid1->setFocus();
    PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpCharge);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_TRUE(PI->Module().Expense(0).AllocToItemCost);
    EXPECT_FALSE(PI->btnExpensesofBill->isEnabled());
    PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpAlloc);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_FALSE(PI->Module().Expense(0).AllocToItemCost);
    ASSERT_FALSE(PI->Module().Expense(0).ChargeToVendor);
    EXPECT_FALSE(PI->cboShipVend->isVisible());
    EXPECT_TRUE(PI->btnExpensesofBill->isEnabled());

    // The clerk's number and Enter in the dialog (Del, Enter: the number taken back), a look at
    // the window behind, then Enter on the date kind closes it.
    const auto typeIntoTheDialog = [&](const QString& number) {
        bool marksHidden = false, looked = false;
        QTimer::singleShot(0, [&, number] {
            TfrmExpensesOfBill* dialog = nullptr;
            if (!QTest::qWaitFor([&] {
                    dialog = PI->findChild<TfrmExpensesOfBill*>();
                    return dialog && dialog->isVisible() && QApplication::activeWindow() == dialog;
                }, 3000))
                return;
            dialog->edtInvoiceNo->setFocus();
            dialog->edtInvoiceNo->selectAll();
            if (number.isEmpty())
                ClerkKeyboard().Key(Qt::Key_Delete).Key(Qt::Key_Return).Type(3000);
            else
                ClerkKeyboard().Text(number).Key(Qt::Key_Return).Type(3000);
            looked = dialog->isVisible();
            marksHidden = PI->DBGrid1->isColumnHidden(TfrmAPInvoice::ExpAlloc) &&
                          PI->DBGrid1->isColumnHidden(TfrmAPInvoice::ExpCharge);
            dialog->lookupJournalDateType->setFocus();
            ClerkKeyboard().Key(Qt::Key_Return).Type(3000);
        });
        QTest::mouseClick(PI->btnExpensesofBill, Qt::LeftButton);
        EXPECT_TRUE(looked) << "the dialog closed before the look";
        return marksHidden;
    };
    EXPECT_TRUE(typeIntoTheDialog(QStringLiteral("GOODS-3")));
    ASSERT_EQ(PI->Module().Header().ExpensesOfBillNo, QStringLiteral("GOODS-3"))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(PI->DBGrid1->isColumnHidden(TfrmAPInvoice::ExpCharge));
    EXPECT_TRUE(PI->btnExpensesofBill->isEnabled()) << "the link can be taken back";
    EXPECT_FALSE(typeIntoTheDialog(QString()));
    ASSERT_TRUE(PI->Module().Header().ExpensesOfBillNo.isEmpty());
    EXPECT_FALSE(PI->DBGrid1->isColumnHidden(TfrmAPInvoice::ExpAlloc));
    EXPECT_FALSE(PI->DBGrid1->isColumnHidden(TfrmAPInvoice::ExpCharge));
    PI->Module().Cancel();
}
