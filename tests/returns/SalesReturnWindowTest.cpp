// The sales return window typed as a clerk types: the customer and the invoice picked with the
// keyboard, the item keyed into the grid, a quantity typed over what the window proposed and
// saved with Ctrl+S while the cell editor is still open; a quantity over what is left brings its
// message and the line keeps what it had; closing with unsaved lines asks, and Cancel keeps the
// window. The window shows its Indonesian texts.

#include "support/LedgerFixture.h"
#include "support/ClerkKeyboard.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"
#include "support/PlayedSounds.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"

#include "core/DocumentText.h"
#include "core/PreferenceData.h"
#include "core/TaxUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "inventory/DocumentPrint.h"
#include "inventory/ItemSearchForm.h"
#include "ui/SalesHistoryForm.h"
#include "report/Report.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARRefundForm.h"
#include "sales/CreditMemoDM.h"
#include "sales/CreditMemosDM.h"
#include "sales/CreditMemosForm.h"
#include "sales/ReturnText.h"
#include "rtl/Variant.h"
#include "ui/NvDBGrid.h"
#include "vcl/DBGrids.h"
#include "vcl/Messages.h"
#include "templates/TemplatesDM.h"
#include "ui/NvActivitiesForm.h"
#include "shell/ResourceStringUnit.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace ledgertest;
using namespace testsupport;
using namespace ProjectResourceString;

namespace {

class SalesReturnWindowTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : {
                 "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
                 "update ITEM set UNIT1 = 'PCS', UNITPRICE = 5000 where ITEMNO = 'A'",
                 "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                 "TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 100, 0, 0, 2026, 1, "
                 "'P', '2026-01-05', 3000, 3000, 1, 1, 99)"})
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 1, CMC = 1, CME = 1, CMD = 1 where USERID = 1"));
        Commit();
        {
            TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
            dm.ConnectDatabase();
            dm.OpenInvoice(-1);
            dm.SetCustomerID(Customer);
            dm.SetInvoiceDate(EncodeDate(2026, 3, 5));
            const int i = dm.AppendLine(QStringLiteral("A"));
            dm.SetLineQuantity(i, C("10"));
            dm.SetLinePrice(i, C("5000"));
            dm.SaveAndCommit();
            InvoiceNo = dm.Header().InvoiceNo;
        }
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        ASSERT_TRUE(ShowNewReturn());
    }
    // A new return's window shown afresh (at 1024 x 600 unless told otherwise), as the page opens it.
    bool ShowNewReturn(bool sized = true)
    {
        Form.reset();
        Form = std::make_unique<TfrmARRefund>(nullptr, Db.get(), 1, -1);
        if (sized)
            Form->resize(1024, 600);
        Form->show();
        Form->activateWindow();
        return QTest::qWaitForWindowActive(Form.get());
    }
    void TearDown() override
    {
        Form.reset();
        Messages.RestoreLanguage();
        LedgerTest::TearDown();
    }
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    // A saved sale of "A" to the customer at 5,000 on 5 March 2026, with its cash-discount
    // formula when one is given; its cash discount.
    Currency SaleOfA(const char* quantity, const QString& discount = QString())
    {
        TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(EncodeDate(2026, 3, 5));
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, C(quantity));
        dm.SetLinePrice(i, C("5000"));
        if (!discount.isEmpty())
            dm.SetCashDiscPC(discount);
        dm.SaveAndCommit();
        return dm.Header().CashDiscount;
    }
    // The customer and then the invoice, each picked in its list with the arrow key; then the
    // item keyed into the first row of the grid.
    bool PickCustomerInvoiceAndItem()
    {
        Form->cbCustomer->setFocus();
        const int customerRow = Form->cbCustomer->findData(Customer);
        if (customerRow < 1)
            return false;
        ClerkKeyboard keys;
        for (int i = 0; i < customerRow; ++i)
            keys.Key(Qt::Key_Down);
        if (!keys.Type(3000))
            return false;
        Form->cbInvoice->setFocus();
        if (!ClerkKeyboard().Key(Qt::Key_Down).Type(3000))
            return false;
        Form->DBGrid1->setFocus();
        Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColItem);
        // The line taken from the invoice asks whether all of what is left comes back: yes.
        Dialogs.Answer(mrYes);
        const bool typed = ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Type(3000);
        const bool asked = Dialogs.Questions().size() == 1 &&
                           Dialogs.Questions().front().message == ReturnText::RETURN_ALL.Text();
        EXPECT_TRUE(asked) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        // What follows is asked anew.
        Dialogs.Restart();
        return typed && asked;
    }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    std::unique_ptr<TfrmARRefund> Form;
    QString InvoiceNo;
};

} // namespace

TEST_F(SalesReturnWindowTest, AClerkReturnsPartOfAnInvoiceAndSavesWithTheEditorOpen)
{
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Retur Penjualan Baru"));
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblCustomer"))->text(), QStringLiteral("Pelanggan"));
    EXPECT_EQ(Form->btnSave->text(), QStringLiteral("&Simpan"));
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(TfrmARRefund::ColQty)->text(), QStringLiteral("Kts"));
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    EXPECT_EQ(Form->Module().Header().ARInvoiceID > 0, true);
    EXPECT_EQ(Form->cbInvoice->currentText(), InvoiceNo);
    ASSERT_EQ(Form->Module().LineCount(), 1);
    // The whole sold quantity is proposed; the clerk types 4 over it and saves at once.
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmARRefund::ColQty)->text(), QStringLiteral("10"));
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColQty);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("4")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsNew());
    EXPECT_EQ(Rows(QStringLiteral("select QUANTITY, INVOICEAMOUNT from ARRefund r join ARRefDet d on d.ARRefundID = "
                                  "r.ARRefundID")),
              QStringList{QStringLiteral("4|20000")});
    EXPECT_EQ(Rows(QStringLiteral("select sum(Quantity) from ItemHist where ItemNo = 'A'")), QStringList{QStringLiteral("94")});
    EXPECT_EQ(Form->lblTotal->text(), QStringLiteral("20,000"));
    EXPECT_TRUE(Form->windowTitle().startsWith(QStringLiteral("Retur Penjualan ")));
    ShotOfWindow(Form.get(), "frmARRefund");
}

// The lines' price and amount show in the return's currency with its symbol; the price is edited
// as the bare number and read back exactly.
TEST_F(SalesReturnWindowTest, TheLinesPriceAndAmountShowInTheReturnsCurrency)
{
    Exec(QStringLiteral("update CURRENCY set CURRENCYSYMBOL = 'Rp' where CURRENCYID = 1"));
    Commit();
    const auto shown = [](const char* v) -> QString {
        return QStringLiteral("Rp ") + FormatFloat(QStringLiteral("#,##0.####"), C(v).ToDouble());
    };
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    ASSERT_EQ(Form->Module().LineCount(), 1);
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmARRefund::ColPrice)->text(), shown("5000"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmARRefund::ColAmount)->text(), shown("50000"));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColPrice);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Type(3000));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("5000"));
    const QString typed = QStringLiteral("4500") + FormatSettings().DecimalSeparator + QStringLiteral("5");
    ASSERT_TRUE(ClerkKeyboard().Text(typed).Key(Qt::Key_Return).Type(3000));
    QApplication::processEvents();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->Module().Line(0).BruttoUnitPrice, C("4500.5"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmARRefund::ColPrice)->text(), shown("4500.5"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmARRefund::ColAmount)->text(), shown("45005"));
    // An untouched price's editor changes nothing.
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColPrice);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(Form->Module().Line(0).BruttoUnitPrice, C("4500.5"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmARRefund::ColPrice)->text(), shown("4500.5"));
}

TEST_F(SalesReturnWindowTest, AQuantityOverWhatWasSoldShowsWhyAndTheLineKeepsItsQuantity)
{
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColQty);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("11")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages().front(), Format(ReturnText::OVER_DELIVERED.Text(), {STR_QUANTITY.Text()}));
    EXPECT_TRUE(Dialogs.Messages().front().contains(QStringLiteral("harus kurang")));
    EXPECT_EQ(Form->Module().Line(0).Quantity, C("10"));
    QTest::qWait(50);
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmARRefund::ColQty)->text(), QStringLiteral("10"));
    // Saved as shown.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Rows(QStringLiteral("select QUANTITY from ARRefDet")), QStringList{QStringLiteral("10")});
}

TEST_F(SalesReturnWindowTest, ClosingWithUnsavedLinesAsksAndCancelKeepsTheWindow)
{
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    Dialogs.Answer(mrCancel);
    Form->close();
    QTest::qWait(20);
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions().front().message, MSG_CONFIRM_SAVE.Text());
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->Module().LineCount(), 1);
    // No: the return is given up and nothing is stored.
    Dialogs.Answer(mrNo);
    Form->close();
    QTest::qWait(20);
    EXPECT_EQ(Dialogs.Questions().size(), 2u);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARRefund")), QStringList{QStringLiteral("0")});
}

TEST_F(SalesReturnWindowTest, ReturnAllItemsTakesWhatIsLeftAndYesOnClosingSavesIt)
{
    Form->cbCustomer->setFocus();
    ClerkKeyboard keys;
    for (int i = 0; i < Form->cbCustomer->findData(Customer); ++i)
        keys.Key(Qt::Key_Down);
    ASSERT_TRUE(keys.Type(3000));
    Form->cbInvoice->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
    QTest::mouseClick(Form->btnAllItems, Qt::LeftButton);
    ASSERT_EQ(Form->Module().LineCount(), 1);
    EXPECT_EQ(Form->lblSubTotal->text(), QStringLiteral("50,000"));
    Dialogs.Answer(mrYes);
    Form->close();
    QTest::qWait(20);
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("select sum(Quantity) from ARRefDet")), QStringList{QStringLiteral("10")});
}

// Ya to "return all" in a message box standing over the window: the keyboard comes back on the
// line's quantity, where the clerk types what comes back, whether the desktop gives the window
// its activation back at once, on the next turn or only after the window has shown the line.
TEST_F(SalesReturnWindowTest, AfterYaToReturnAllTheTypingGoesIntoTheLinesQuantity)
{
    const struct {
        const char* Name;
        bool Later;
        int Milliseconds;
    } desktops[] = {{"activated back at once", false, 0}, {"activated back on the next turn", true, 0},
                    {"activated back after the line is shown", true, 100}};
    QStringList saved;
    for (const auto& desktop : desktops) {
        SCOPED_TRACE(desktop.Name);
        ASSERT_TRUE(ShowNewReturn());
        Dialogs.SetShowWindow(true);
        Dialogs.SetActivateBackLater(desktop.Later, desktop.Milliseconds);
        ASSERT_TRUE(PickCustomerInvoiceAndItem());
        ASSERT_TRUE(WaitFor([] { return QApplication::activeWindow() != nullptr; }, 3000));
        QTest::qWait(50);
        ASSERT_EQ(Form->Module().LineCount(), 1);
        QWidget* focused = QApplication::focusWidget();
        EXPECT_TRUE(focused == Form->DBGrid1) << (focused ? focused->objectName().toStdString() : std::string("nothing"));
        EXPECT_EQ(Form->DBGrid1->currentRow(), 0);
        EXPECT_EQ(Form->DBGrid1->currentColumn(), int(TfrmARRefund::ColQty));
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        saved << QStringLiteral("2");
        EXPECT_EQ(Rows(QStringLiteral("select d.QUANTITY from ARRefund r join ARRefDet d on d.ARRefundID = r.ARRefundID "
                                      "order by r.ARRefundID")),
                  saved);
        // The customer's number and the return's description keep what they had.
        EXPECT_FALSE(Form->edtDescription->text().contains(QLatin1Char('2'))) << Form->edtDescription->text().toStdString();
        Dialogs.Restart();
    }
}

// A quote typed into the number is not taken and one pasted in is left out; the number keeps at
// most what its column holds. Saved with Ctrl+S from the number edit, the return bears the number
// as shown.
TEST_F(SalesReturnWindowTest, AQuoteTypedOrPastedIntoTheNumberIsLeftOut)
{
    // The number is typed, as a new installation lets its clerks do.
    const testsupport::ScopedPreferences preferences(Db.get(), Tr.get());
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    Form->edtRefNo->setFocus();
    Form->edtRefNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("R'-7'")).Type(3000));
    EXPECT_EQ(Form->edtRefNo->text(), QStringLiteral("R-7"));
    QApplication::clipboard()->setText(QStringLiteral("X'Y'") + QString(40, QLatin1Char('9')));
    Form->edtRefNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_V, Qt::ControlModifier).Type(3000));
    const QString shown = QStringLiteral("XY") + QString(28, QLatin1Char('9'));
    EXPECT_EQ(Form->edtRefNo->text(), shown);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select INVOICENO from ARRefund")), QStringList{shown});
}

// Text of every kind typed over the quantity: what is no quantity, or more than is left, brings a
// message and the line keeps its 10; a sign is not taken at all; Esc in the open editor leaves
// the 10 as it was; a decimal in the form the window shows amounts in is taken. Ctrl+S then
// stores what the line shows.
TEST_F(SalesReturnWindowTest, WhatTheClerkTypesOverTheQuantityIsTakenOnlyWhenItIsOne)
{
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    for (const char* typed : {"abc", "1/2", "1e3", "99999999999999999999", "10.00001", "'", "0"}) {
        SCOPED_TRACE(typed);
        const qsizetype before = Dialogs.Messages().size();
        Form->DBGrid1->setFocus();
        Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColQty);
        Dialogs.Answer(mrOk);
        ASSERT_TRUE(ClerkKeyboard().Text(QString::fromUtf8(typed)).Key(Qt::Key_Return).Type(5000));
        QTest::qWait(20);
        EXPECT_EQ(Dialogs.Messages().size(), before + 1);
        EXPECT_EQ(Form->Module().Line(0).Quantity, C("10"));
        EXPECT_EQ(Form->DBGrid1->item(0, TfrmARRefund::ColQty)->text(), QStringLiteral("10"));
    }
    EXPECT_EQ(Dialogs.Remaining(), 0);
    // No sign is taken in the quantity: "-3+" typed over it is 3, given up with Esc.
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColQty);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("-3+")).Type(3000));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("3"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Escape).Type(3000));
    QTest::qWait(20);
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->Module().Line(0).Quantity, C("10"));
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColQty);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2.5")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Form->Module().Line(0).Quantity, C("2.5"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    const qsizetype shown = Dialogs.Messages().size();
    EXPECT_EQ(shown, 7) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select QUANTITY from ARRefDet")), QStringList{QStringLiteral("2.5")});
}

// Ctrl+S with the editor holding a quantity that is refused: the clerk reads why, and nothing is
// saved until the clerk saves again.
TEST_F(SalesReturnWindowTest, CtrlSWithARefusedQuantityInTheEditorSavesNothing)
{
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColQty);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("11")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QTest::qWait(20);
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages().front(), Format(ReturnText::OVER_DELIVERED.Text(), {STR_QUANTITY.Text()}));
    EXPECT_TRUE(Form->Module().IsNew());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARRefund")), QStringList{QStringLiteral("0")});
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Rows(QStringLiteral("select QUANTITY from ARRefDet")), QStringList{QStringLiteral("10")});
}

// Ctrl+S pressed while the clerk is still in the description saves what the field shows.
TEST_F(SalesReturnWindowTest, CtrlSInAHeaderFieldSavesWhatItShows)
{
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    Form->edtDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Barang rusak")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION from ARRefund")), QStringList{QStringLiteral("Barang rusak")});
}

// A list box takes the keys typed into it for its search: Ctrl+S there saves the return as it
// does everywhere else in the window.
TEST_F(SalesReturnWindowTest, CtrlSInTheInvoiceOrCustomerListSavesTheReturn)
{
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    const QString invoice = Form->cbInvoice->currentText();
    Form->cbInvoice->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsNew());
    EXPECT_EQ(Form->cbInvoice->currentText(), invoice);
    EXPECT_EQ(Rows(QStringLiteral("select d.QUANTITY from ARRefund r join ARRefDet d on d.ARRefundID = r.ARRefundID")),
              QStringList{QStringLiteral("10")});
    // A change to the stored return, saved from the customer list.
    Form->edtDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Kemasan rusak")).Type(3000));
    const QString customer = Form->cbCustomer->currentText();
    Form->cbCustomer->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->cbCustomer->currentText(), customer);
    EXPECT_EQ(Rows(QStringLiteral("select DESCRIPTION from ARRefund")), QStringList{QStringLiteral("Kemasan rusak")});
}

// A return without invoice keyed as a clerk keys it: "None" picked in the invoice list, the
// item, quantity and price typed into the grid, "Tax Inclusive" ticked with the space bar; saved
// with Ctrl+S, the clerk is told of the sales invoice made to carry it, whose number no other
// sales invoice bears.
TEST_F(SalesReturnWindowTest, AReturnWithoutInvoiceIsKeyedAndTellsOfItsCarryingInvoice)
{
    SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
    GetPreferenceData()->AnyItemInSalesReturn = true;
    GetPreferenceData()->MultiUnit = true;
    struct Restore {
        ~Restore() { FreePreferenceData(); }
    } restore;
    Exec(QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')"));
    Exec(QStringLiteral("update PERSONDATA set TAX1ID = 1 where ID = 10"));
    Exec(QStringLiteral("update ITEM set TAXCODES = 'P' where ITEMNO = 'A'"));
    Commit();
    // A window opened once the tax is there.
    ASSERT_TRUE(ShowNewReturn());
    Form->cbCustomer->setFocus();
    ClerkKeyboard keys;
    for (int i = 0; i < Form->cbCustomer->findData(Customer); ++i)
        keys.Key(Qt::Key_Down);
    ASSERT_TRUE(keys.Type(3000));
    const int none = Form->cbInvoice->findData(-1);
    ASSERT_GT(none, 0);
    EXPECT_EQ(Form->cbInvoice->itemText(none), ReturnText::NONE_ENTRY.Text());
    Form->cbInvoice->setFocus();
    ClerkKeyboard toNone;
    for (int i = Form->cbInvoice->currentIndex(); i < none; ++i)
        toNone.Key(Qt::Key_Down);
    ASSERT_TRUE(toNone.Type(3000));
    ASSERT_TRUE(Form->Module().Header().WithoutSI);
    EXPECT_EQ(Form->cboAccount->currentData().toString(), QString(Accounts::Receivable));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColQty);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2")).Key(Qt::Key_Tab).Type(3000));
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColPrice);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("5500")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Form->lblTotal->text(), QStringLiteral("12,100"));
    ASSERT_TRUE(Form->cbTaxInc->isVisible());
    Form->cbTaxInc->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    EXPECT_TRUE(Form->Module().Header().InclusiveTax);
    EXPECT_TRUE(Form->cbTaxInc->isChecked());
    EXPECT_EQ(Form->lblTotal->text(), QStringLiteral("11,000"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    // The sales invoice of the day bears the return's number already: the carrying invoice
    // takes it with "-R" behind.
    const QString number = Form->Module().Header().InvoiceNo;
    ASSERT_EQ(number, InvoiceNo);
    EXPECT_EQ(Dialogs.Questions().front().message,
              Format(ReturnText::CREATED.Text(), {ReturnText::SALES_INVOICE.Text(), number + QStringLiteral("-R")}));
    EXPECT_FALSE(Dialogs.Questions().front().checkCaption.isEmpty());
    EXPECT_EQ(Rows(QStringLiteral("select R.WITHOUTSI || '|' || R.INCLUSIVETAX || '|' || cast(R.INVOICEAMOUNT as integer) || "
                                  "'|' || I.INVFROMSR || '|' || I.INVOICENO from ARREFUND R join ARINV I on I.ARINVOICEID = "
                                  "R.ARINVOICEID")),
              QStringList{QStringLiteral("1|1|11000|1|") + number + QStringLiteral("-R")});
    ShotOfWindow(Form.get(), "frmARRefund-none");
}

// The list of returns as a clerk works it: the date filter switched off with the space bar shows
// both returns, a currency without returns shows none and Reset brings the filter back; Tax File
// writes the file where the clerk said and shows it; Ctrl+Delete on the return without invoice
// asks, then removes it with its carrying invoice; Enter opens the return under the cursor.
TEST_F(SalesReturnWindowTest, TheReturnListFiltersExportsDeletesAndOpens)
{
    const int invoice = RowsOnFile(Company.Path(), QStringLiteral("select ARINVOICEID from ARINV")).value(0).toInt();
    int withoutSI = 0;
    for (int k = 0; k < 2; ++k) {
        TdmCreditMemo dm(nullptr, 1, nullptr, Db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenReturn(-1);
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(EncodeDate(2026, 3, 9));
        if (k == 0) {
            dm.SetInvoiceID(invoice);
            dm.AddSourceLine(1, false);
            dm.SetLineQuantity(0, C("3"));
        } else {
            dm.SetWithoutSI(true);
            dm.AppendLine(QStringLiteral("A"));
            dm.SetLinePrice(0, C("5000"));
        }
        dm.SaveAndCommit();
        if (k == 1)
            withoutSI = dm.Header().ARRefundID;
    }
    Form.reset();
    auto list = std::make_unique<TfrmCreditMemos>(nullptr, Db.get(), 1);
    list->resize(1024, 600);
    list->show();
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));
    const auto shown = [&] { return int(list->Module().Rows().size()); };
    EXPECT_TRUE(list->windowTitle().startsWith(QStringLiteral("Retur Penjualan"))) << list->windowTitle().toStdString();
    EXPECT_EQ(list->DBGrid->Columns().Items(0)->Title().Caption(), QStringLiteral("No. Retur"));
    EXPECT_EQ(list->btnTaxFile->text(), QStringLiteral("Berkas Pa&jak"));
    list->chkDate->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_EQ(shown(), 2);
    list->cboCurrency->setFocus();
    list->cboCurrency->lineEdit()->selectAll();
    QTest::keyClicks(list->cboCurrency->lineEdit(), QStringLiteral("USD"));
    QTest::keyClick(list->cboCurrency, Qt::Key_Return);
    EXPECT_EQ(shown(), 0);
    QTest::mouseClick(list->btnReset, Qt::LeftButton);
    EXPECT_TRUE(list->chkDate->isChecked());
    EXPECT_EQ(list->cboCurrency->currentIndex(), 0);
    list->chkDate->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_EQ(shown(), 2);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("retur.csv"));
    QString shownFile;
    list->AskTaxFileName = [&] { return path; };
    list->ShowTaxFile = [&](const QString& file) { shownFile = file; };
    QTest::mouseClick(list->btnTaxFile, Qt::LeftButton);
    EXPECT_EQ(shownFile, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("\"RK\",\"NPWP\""));

    ASSERT_TRUE(list->Module().qryARRefund.Locate(QStringLiteral("ARREFUNDID"), Variant(withoutSI), {}));
    Dialogs.Answer(mrOk);
    list->DBGrid->setFocus();
    QTest::mouseClick(list->btnDelete, Qt::LeftButton);
    ASSERT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(shown(), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARINV where INVFROMSR = 1")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARREFUND")), QStringList{QStringLiteral("1")});

    int opened = 0;
    list->OpenPage = [&](const QString&, int id) { opened = id; };
    list->DBGrid->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(opened, list->Module().Rows()[0].ARRefundID);
    ShotOfWindow(list.get(), "frmCreditMemos");
}

// What the list's tax file cannot carry: the return of a sale whose tax date is empty, of a
// sale saved with no range of tax numbers set up (its tax number is its invoice number), and a
// return without a date of its own (as another program stored it). The file holds the return it
// can carry and none of these; the clerk is told which were left out and why before the file
// is shown.
TEST_F(SalesReturnWindowTest, TheReturnListNamesWhatItsTaxFileLeavesOutBeforeShowingIt)
{
    for (const char* s : {"insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
                          "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '01.234.567.8-901.000' where ID = 10",
                          "update ITEM set TAXCODES = 'P' where ITEMNO = 'A'"})
        Exec(QString::fromLatin1(s));
    Commit();
    const auto sale = [&] {
        TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(EncodeDate(2026, 3, 5));
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, C("10"));
        dm.SetLinePrice(i, C("5000"));
        dm.SaveAndCommit();
        return dm.Header().ARInvoiceID;
    };
    const auto giveBack = [&](int invoice) {
        TdmCreditMemo dm(nullptr, 1, nullptr, Db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenReturn(-1);
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(EncodeDate(2026, 3, 9));
        dm.SetInvoiceID(invoice);
        dm.AddSourceLine(1, false);
        dm.SetLineQuantity(0, C("1"));
        dm.SaveAndCommit();
        return dm.Header().ARRefundID;
    };
    const int numbered = sale(), undated = sale(), offered = sale();
    const int written = giveBack(numbered), ofUndated = giveBack(undated), ofOffered = giveBack(offered),
              withoutDate = giveBack(numbered);
    Exec(QStringLiteral("update ARINV set TAXFORMCODE = '010', TAXFORMNUMBER = '000-26.0000000' || ARINVOICEID, "
                        "TAXDATE = '2026-03-05' where ARINVOICEID in (%1, %2)")
             .arg(numbered)
             .arg(undated));
    Exec(QStringLiteral("update ARINV set TAXDATE = '2026-03-05' where ARINVOICEID = %1").arg(offered));
    Exec(QStringLiteral("update ARINV set TAXDATE = null where ARINVOICEID = %1").arg(undated));
    Exec(QStringLiteral("update ARREFUND set TAXDATE = null where ARREFUNDID = %1").arg(withoutDate));
    Commit();
    const auto number = [&](const char* table, const char* key, int id) {
        return Rows(QStringLiteral("select INVOICENO from %1 where %2 = %3")
                        .arg(QString::fromLatin1(table), QString::fromLatin1(key))
                        .arg(id))
            .value(0);
    };
    const QString offeredNo = number("ARINV", "ARINVOICEID", offered);
    ASSERT_EQ(Rows(QStringLiteral("select coalesce(TAXFORMCODE, '') || '|' || TAXFORMNUMBER from ARINV where "
                                  "ARINVOICEID = %1").arg(offered)),
              QStringList{QStringLiteral("|") + offeredNo})
        << "without ranges of tax numbers the invoice's number stands for its tax number";

    Form.reset();
    auto list = std::make_unique<TfrmCreditMemos>(nullptr, Db.get(), 1);
    list->resize(1024, 600);
    list->show();
    list->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));
    list->chkDate->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_EQ(list->Module().Rows().size(), 4u);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("retur.csv"));
    std::size_t toldBeforeShown = 0;
    QString shownFile;
    list->AskTaxFileName = [&] { return path; };
    list->ShowTaxFile = [&](const QString& file) {
        shownFile = file;
        toldBeforeShown = Dialogs.Questions().size();
    };
    Dialogs.Answer(mrOk);
    QTest::mouseClick(list->btnTaxFile, Qt::LeftButton);
    EXPECT_EQ(shownFile, path);
    EXPECT_EQ(toldBeforeShown, 1u) << "the clerk is told before the file is shown";
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions()[0].type, TMsgDlgType::mtWarning);
    QStringList named = Dialogs.Questions()[0].message.split(QStringLiteral("\r\n"));
    named.sort();
    QStringList expected{
        Format(DocumentText::EFAKTUR_RETURNED_NO_TAX_DATE.Text(),
               {number("ARREFUND", "ARREFUNDID", ofUndated), number("ARINV", "ARINVOICEID", undated)}),
        Format(DocumentText::EFAKTUR_RETURN_NOT_TAX_NUMBER.Text(), {number("ARREFUND", "ARREFUNDID", ofOffered), offeredNo}),
        Format(DocumentText::EFAKTUR_RETURN_NO_TAX_DATE.Text(), {number("ARREFUND", "ARREFUNDID", withoutDate)})};
    expected.sort();
    EXPECT_EQ(named, expected);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(lines[1].contains(QStringLiteral("1899"))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\"000260000000%1\"").arg(numbered))) << lines[1].toStdString();
    EXPECT_TRUE(lines[1].contains(TaxUnit::TExportTax::LettersDigits(number("ARREFUND", "ARREFUNDID", written))))
        << lines[1].toStdString();
}

// Preview saves what the clerk keyed and prints the return through the company's default sales
// return template: the return's number, the invoice it returns against and its item come out.
TEST_F(SalesReturnWindowTest, PreviewSavesAndPrintsTheReturnThroughItsTemplate)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Commit();
    int prints = 0;
    QStringList printed;
    SetInventoryPrintHook([&](TfrxReport& r, bool) {
        ++prints;
        for (int i = 0; i < r.PreparedPages().Count(); ++i)
            for (const TfrxPreparedItem& item : r.PreparedPages().Page(i).Items)
                if (!item.Text.isEmpty())
                    printed << item.Text;
    });
    struct Unhook {
        ~Unhook() { SetInventoryPrintHook({}); }
    } unhook;
    // A window opened once the templates are there.
    ASSERT_TRUE(ShowNewReturn());
    EXPECT_GT(Form->Module().Header().TemplateID, 0);
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    Form->PriviewButton->click();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(prints, 1);
    EXPECT_FALSE(Form->Module().IsNew());
    const QString all = printed.join(u'\n');
    EXPECT_TRUE(all.contains(Form->Module().Header().InvoiceNo)) << printed.join(u'|').toStdString();
    EXPECT_TRUE(all.contains(InvoiceNo)) << printed.join(u'|').toStdString();
    EXPECT_TRUE(printed.contains(QStringLiteral("A"))) << printed.join(u'|').toStdString();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmTemplatePriview") && w->isVisible())
            w->close();
}

// The header keyed field by field: the customer by its number (its address then shows), the
// invoice, a line; the discount as a formula typed and saved with Ctrl+S still in the field; the
// tax document's date for a taxable customer; the journal button opens the return's journal.
TEST_F(SalesReturnWindowTest, TheCustomerNumberDiscountFormulaFiscalDateAndJournalAreKeyed)
{
    Exec(QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')"));
    Exec(QStringLiteral("update PERSONDATA set TAX1ID = 1, ADDRESSLINE1 = 'Jl. Merdeka 1', CITY = 'Bandung' where ID = 10"));
    Exec(QStringLiteral("update USERS set FINANCIALREPORTR = 1 where USERID = 1"));
    Exec(QStringLiteral("delete from ARINVDET"));
    Exec(QStringLiteral("delete from ARINV"));
    Commit();
    SaleOfA("10"); // taxed
    ASSERT_TRUE(ShowNewReturn());
    EXPECT_FALSE(Form->txtAddress->isVisible());
    Form->edtCustNo->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("x9")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Dialogs.Messages(), QStringList{Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_CUSTNO.Text() + QStringLiteral(" 'x9'")})});
    Dialogs.Restart();
    Form->edtCustNo->setFocus();
    Form->edtCustNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("p10")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->Module().Header().CustomerID, Customer);
    EXPECT_EQ(Form->cbCustomer->currentData().toInt(), Customer);
    EXPECT_EQ(Form->edtCustNo->text(), QStringLiteral("P10"));
    EXPECT_TRUE(Form->txtAddress->isVisible());
    EXPECT_EQ(Form->txtAddress->text(), QStringLiteral("Jl. Merdeka 1,Bandung"));
    Form->cbInvoice->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColItem);
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Type(3000));
    Dialogs.Restart();
    ASSERT_EQ(Form->Module().LineCount(), 1);
    EXPECT_TRUE(Form->edtFiscalDate->isVisible());
    Form->edtFiscalDate->setFocus();
    Form->edtFiscalDate->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("12/03/2026")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Form->Module().Header().TaxDate, EncodeDate(2026, 3, 12));
    // A formula over 100% is refused; 10% of the 50,000 is then saved from the field.
    Form->editDiscPC->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("150")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Dialogs.Messages(), QStringList{ReturnText::DISCOUNT_OVER_100.Text()});
    Dialogs.Restart();
    Form->editDiscPC->setFocus();
    Form->editDiscPC->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1x0")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsNew());
    EXPECT_EQ(Rows(QStringLiteral("select CASHDISCPC, CASHDISCOUNT, TAXDATE from ARREFUND")),
              QStringList{QStringLiteral("10|5000|2026-03-12")});
    EXPECT_EQ(Form->edtCashDiscount->text(), QStringLiteral("5,000"));
    // The journal of the saved return.
    QString report;
    QStringList filters;
    auto& services = ActivityFormServices();
    const auto kept = services.PreviewReportPage;
    services.PreviewReportPage = [&](const QString& name, const QStringList& lines) {
        report = name;
        filters = lines;
    };
    EXPECT_TRUE(Form->btnJurnal->isVisible());
    QTest::mouseClick(Form->btnJurnal, Qt::LeftButton);
    services.PreviewReportPage = kept;
    EXPECT_EQ(report, QString::fromLatin1(TransactionJournalReportClass));
    EXPECT_TRUE(filters.join(u'|').contains(QStringLiteral("ARRTR"))) << filters.join(u'|').toStdString();
    EXPECT_TRUE(filters.join(u'|').contains(Form->Module().Header().InvoiceNo)) << filters.join(u'|').toStdString();
    ShotOfWindow(Form.get(), "frmARRefund-header");
}

// A return from an invoice with a 5% discount shows the invoice's percent in its "Diskon %" box
// next to the discount of what comes back (5% of 50,000), and so does the saved return reopened.
TEST_F(SalesReturnWindowTest, TheDiscountPercentShowsAsTheInvoiceHadIt)
{
    Exec(QStringLiteral("delete from ARINVDET"));
    Exec(QStringLiteral("delete from ARINV"));
    Commit();
    ASSERT_EQ(SaleOfA("20", QStringLiteral("5")), C("5000"));
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    ASSERT_EQ(Form->Module().LineCount(), 1);
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColQty);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("10")).Key(Qt::Key_Tab).Type(5000));
    EXPECT_EQ(Form->lblSubTotal->text(), QStringLiteral("50,000"));
    EXPECT_EQ(Form->edtCashDiscount->text(), QStringLiteral("2,500"));
    EXPECT_EQ(Form->editDiscPC->text(), QStringLiteral("5"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select CASHDISCOUNT from ARREFUND")), QStringList{QStringLiteral("2500")});
    const int id = Form->Module().Header().ARRefundID;
    Form.reset();
    Form = std::make_unique<TfrmARRefund>(nullptr, Db.get(), 1, id);
    Form->resize(1024, 600);
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    EXPECT_EQ(Form->edtCashDiscount->text(), QStringLiteral("2,500"));
    EXPECT_EQ(Form->editDiscPC->text(), QStringLiteral("5"));
}

// The free fields show where the return's template lists them, under the template's caption, and
// the control quantity with its preference; the clerk types into both and saves with Ctrl+S while
// the cell editor is still open.
TEST_F(SalesReturnWindowTest, TheFreeFieldsAndControlQuantityAreTypedIntoTheGrid)
{
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME) values (70, 3, 'Retur Lot')"));
    Exec(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN) values (70, 2, 7, 'Lot', 1)"));
    Commit();
    ScopedPreferences prefs(Q());
    GetPreferenceData()->ControlQtyMeasurement = true;
    ASSERT_TRUE(ShowNewReturn());
    // The only template of returns is the new return's.
    ASSERT_EQ(Form->Module().Header().TemplateID, 70);
    EXPECT_FALSE(Form->DBGrid1->isColumnHidden(TfrmARRefund::ColResv1));
    EXPECT_TRUE(Form->DBGrid1->isColumnHidden(TfrmARRefund::ColResv1 + 1));
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(TfrmARRefund::ColResv1)->text(), QStringLiteral("Lot"));
    EXPECT_FALSE(Form->DBGrid1->isColumnHidden(TfrmARRefund::ColQtyControl));
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(TfrmARRefund::ColQtyControl)->text(), QStringLiteral("Kuantitas Kendali"));
    // The control quantity and the serial numbers stay last, the free field before them.
    const QHeaderView* header = Form->DBGrid1->horizontalHeader();
    EXPECT_EQ(header->visualIndex(TfrmARRefund::ColSN), TfrmARRefund::ColCount - 1);
    EXPECT_EQ(header->visualIndex(TfrmARRefund::ColQtyControl), TfrmARRefund::ColCount - 2);
    EXPECT_LT(header->visualIndex(TfrmARRefund::ColResv1), header->visualIndex(TfrmARRefund::ColDept));
    EXPECT_EQ(header->visualIndex(TfrmARRefund::ColUnit), header->visualIndex(TfrmARRefund::ColQty) + 1);
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColQtyControl);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(3000));
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColResv1);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("L-9")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ITEMRESERVED1, QTYCONTROL, TEMPLATEID from ARREFDET d join ARREFUND r on "
                                  "r.ARREFUNDID = d.ARREFUNDID")),
              QStringList{QStringLiteral("L-9|2|70")});
    ShotOfWindow(Form.get(), "frmARRefund-columns");
}

// The customer's earlier prices of the line's item (Ctrl+H, the pop-up, a double click on the
// price): the one picked comes into the line in the line's own unit; Esc leaves the price.
TEST_F(SalesReturnWindowTest, TheSalesPriceHistoryGivesTheLineAnEarlierPriceInItsUnit)
{
    Exec(QStringLiteral("update ITEM set UNIT2 = 'BOX', RATIO2 = 10 where ITEMNO = 'A'"));
    Commit();
    {
        TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(Customer);
        dm.SetInvoiceDate(EncodeDate(2026, 2, 1));
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineUnit(i, QStringLiteral("BOX"));
        dm.SetLineQuantity(i, C("1"));
        dm.SetLinePrice(i, C("55000"));
        dm.SaveAndCommit();
    }
    // The newer invoice, of the box, is the one offered first.
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    ASSERT_NE(Form->cbInvoice->currentText(), InvoiceNo);
    ASSERT_EQ(Form->Module().Line(0).ItemUnit, QStringLiteral("BOX"));
    // The history shown, its rows noted, and the row of the piece taken (or Esc pressed).
    QStringList seen;
    bool escape = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<TfrmSalesHistory*>(w); h && h->isVisible() && seen.isEmpty()) {
                seen << h->windowTitle();
                int piece = -1;
                for (size_t r = 0; r < h->Rows().size(); ++r) {
                    seen << h->Rows()[r].ItemUnit + QLatin1Char(' ') + h->Rows()[r].UnitPrice.ToString();
                    if (h->Rows()[r].ItemUnit == QStringLiteral("PCS"))
                        piece = int(r);
                }
                if (escape) {
                    QTest::keyClick(h->grdPrice, Qt::Key_Escape);
                } else {
                    h->grdPrice->setCurrentCell(piece, 0);
                    h->btnOK->click();
                }
            }
    });
    watcher.start(50);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColPrice);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_H, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(seen.size(), 3) << seen.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(seen[0].startsWith(QStringLiteral("Barang :A, Dijual ke :"))) << seen[0].toStdString();
    EXPECT_EQ(seen.mid(1), (QStringList{QStringLiteral("PCS 5000"), QStringLiteral("BOX 55000")}));
    // 5,000 a piece is 50,000 a box of ten.
    EXPECT_EQ(Form->Module().Line(0).BruttoUnitPrice, C("50000"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmARRefund::ColPrice)->text(), QStringLiteral("50,000"));
    // A double click on the price opens the history again; Esc leaves the price as it is.
    seen.clear();
    escape = true;
    const QRect cell = Form->DBGrid1->visualItemRect(Form->DBGrid1->item(0, TfrmARRefund::ColPrice));
    QTest::mouseDClick(Form->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_TRUE(WaitFor([&] { return !seen.isEmpty(); }, 5000));
    QTest::qWait(100);
    EXPECT_EQ(Form->Module().Line(0).BruttoUnitPrice, C("50000"));
    // With a discount still in its cell editor the clerk double-clicks the price (the press, the
    // program's own turn while the mouse comes down again, then the double click): the press
    // hands the discount over and the lines are shown anew, and the history opens all the same.
    seen.clear();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColDisc);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("5")).Type(3000));
    QTest::mouseClick(Form->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::qWait(20);
    QTest::mouseDClick(Form->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_TRUE(WaitFor([&] { return !seen.isEmpty(); }, 5000));
    QTest::qWait(100);
    watcher.stop();
    EXPECT_EQ(Form->Module().Line(0).ItemDiscPC, QStringLiteral("5"));
    EXPECT_EQ(Form->Module().Line(0).BruttoUnitPrice, C("50000"));
    // The pop-up offers it for the line.
    Form->DBGrid1->customContextMenuRequested(QPoint(5, 5));
    EXPECT_TRUE(Form->popPriceHistory->isEnabled());
    EXPECT_EQ(Form->popPriceHistory->text(), QStringLiteral("Riwayat Harga Jual"));
    Form->PopupMenu1->hide();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select QUANTITY, BRUTTOUNITPRICE, ITEMDISCPC from ARREFDET")),
              QStringList{QStringLiteral("1|50000|5")});
}

// Delete in the invoice list takes the invoice away while no line came from it, and in the
// customer list the customer once no invoice is chosen; with a line the invoice stays and says
// why.
TEST_F(SalesReturnWindowTest, DeleteInTheCustomerAndInvoiceListsTakesThemAway)
{
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    Form->cbInvoice->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    EXPECT_EQ(Dialogs.Messages(),
              QStringList{Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {strInvoiceNo.Text()})});
    EXPECT_GT(Form->Module().Header().ARInvoiceID, 0);
    Dialogs.Restart();
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    Dialogs.Restart();
    ASSERT_EQ(Form->Module().LineCount(), 0);
    Form->cbInvoice->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    EXPECT_EQ(Form->Module().Header().ARInvoiceID, 0);
    EXPECT_TRUE(Form->cbInvoice->currentText().isEmpty()) << Form->cbInvoice->currentText().toStdString();
    Form->cbCustomer->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->Module().Header().CustomerID, 0);
    EXPECT_TRUE(Form->cbCustomer->currentText().isEmpty()) << Form->cbCustomer->currentText().toStdString();
}

// With any item allowed in a return, Ctrl+I opens the item search for a new line (Esc leaves
// it), and so does Ctrl+Enter on the empty line's item cell; the item chosen makes the line.
TEST_F(SalesReturnWindowTest, TheItemSearchMakesTheLineWhenAnyItemMayComeBack)
{
    ScopedPreferences prefs(Q());
    GetPreferenceData()->AnyItemInSalesReturn = true;
    // The search lists the items that stand in the item tree, as the item card puts every item.
    Exec(QStringLiteral("update ITEM set LFT = 2, RGT = 3 where ITEMNO = 'A'"));
    Exec(QStringLiteral("update ITEM set LFT = 4, RGT = 5 where ITEMNO = 'B'"));
    Commit();
    ASSERT_TRUE(ShowNewReturn());
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    QStringList seen;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TfrmItemSearch*>(w); s && s->isVisible()) {
                // Each search is answered once: Esc to the first, Enter to the next.
                if (s->property("answered").toBool())
                    return;
                s->setProperty("answered", true);
                seen << s->editFindItemNo->text();
                if (seen.size() > 1)
                    QTest::keyClicks(s->editFindItemNo, QStringLiteral("B"));
                QTest::qWait(400);
                QTest::keyClick(s->editFindItemNo, seen.size() == 1 ? Qt::Key_Escape : Qt::Key_Return);
                if (s->isVisible())
                    QTest::keyClick(s->editFindItemNo, Qt::Key_Escape);
                return;
            }
    });
    watcher.start(50);
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_I, Qt::ControlModifier).Type(3000));
    ASSERT_TRUE(WaitFor([&] { return seen.size() == 1; }, 5000)) << (seen.size());
    EXPECT_EQ(seen[0], QString());
    EXPECT_EQ(Form->Module().LineCount(), 1);
    Form->DBGrid1->setCurrentCell(1, TfrmARRefund::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Type(5000));
    ASSERT_TRUE(WaitFor([&] { return seen.size() == 2; }, 5000)) << (seen.size());
    watcher.stop();
    // Sand, which the invoice does not have, comes back on a line of its own.
    ASSERT_TRUE(WaitFor([&] { return Form->Module().LineCount() == 2; }, 5000)) << Form->Module().LineCount();
    EXPECT_EQ(Form->Module().Line(1).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(Form->DBGrid1->item(1, TfrmARRefund::ColItem)->text(), QStringLiteral("B"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}

// In an English installation the return's window reads its captions as its design gives them,
// and Alt with a caption's underlined letter goes to the box it names.
TEST_F(SalesReturnWindowTest, TheWindowsCaptionsReadAsDesignedAndTheirLettersGoToTheirBoxes)
{
    Form.reset();
    SaveLanguageSetting(0);
    ASSERT_TRUE(ShowNewReturn(false));
    const struct {
        const char* Label;
        const char* Caption;
    } captions[] = {{"lblRefNo", "Credit Memo No:"},     {"lblDate", "&Date :"},
                    {"lblInvoice", "&Invoice No :"},     {"lblWarehouse", "Wareho&use"},
                    {"lblTaxNo", "Fiscal No."},          {"lblDescription", "D&escription"},
                    {"lblSubTotalCaption", "Total Amount :"}, {"lblDiscountCaption", "Disc&ount:"},
                    {"lblTotalCaption", "Total Return :"}};
    for (const auto& c : captions) {
        const auto* label = Form->findChild<QLabel*>(QLatin1String(c.Label));
        ASSERT_NE(label, nullptr) << c.Label;
        EXPECT_EQ(label->text(), QLatin1String(c.Caption)) << c.Label;
    }
    Form->edtCustNo->setFocus();
    QTest::keyClick(Form.get(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Form->edtDate);
    QTest::keyClick(Form.get(), Qt::Key_E, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), Form->edtDescription);
    SaveLanguageSetting(1);
}

// The tax cell of a line takes the letters of the company's taxes only, in capitals.
TEST_F(SalesReturnWindowTest, TheTaxCellTakesOnlyTheCompanysTaxLettersInCapitals)
{
    Form.reset();
    for (const char* s : {"insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
                          "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (2, 'L', 10, '2201', 'PPnBM')"})
        Exec(QString::fromLatin1(s));
    Commit();
    ASSERT_TRUE(ShowNewReturn());
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    ASSERT_EQ(Form->Module().LineCount(), 1);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColTax);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_End).Text(QStringLiteral("xl9p")).Key(Qt::Key_Return).Type(3000));
    QTest::qWait(30);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->Module().Line(0).TaxCodes, QStringLiteral("LP"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmARRefund::ColTax)->text(), QStringLiteral("LP"));
}

// Shift+Tab in the first cell of the first line leaves the grid for the control before it.
TEST_F(SalesReturnWindowTest, ShiftTabInTheFirstCellGoesBackOutOfTheGrid)
{
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Backtab, Qt::ShiftModifier).Type(3000));
    QTest::qWait(20);
    QWidget* now = QApplication::focusWidget();
    ASSERT_NE(now, nullptr);
    EXPECT_FALSE(now == Form->DBGrid1 || Form->DBGrid1->isAncestorOf(now)) << now->objectName().toStdString();
}

// The return's template shows or hides the date, the subtotal and the total with their boxes.
TEST_F(SalesReturnWindowTest, TheTemplateHidesWhatItDoesNotShow)
{
    Form.reset();
    const int templateID = 900;
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (900, 3, 'Retur', 1)"));
    for (const auto& [section, seq] : {std::pair{0, 3}, std::pair{3, 0}, std::pair{3, 8}})
        Exec(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN) values (%1, %2, %3, '', 0)")
                 .arg(templateID)
                 .arg(section)
                 .arg(seq));
    Exec(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN) values (900, 0, 2, '', 1)"));
    Commit();
    ASSERT_TRUE(ShowNewReturn(false));
    EXPECT_FALSE(Form->edtDate->isVisible());
    EXPECT_FALSE(Form->lblSubTotal->isVisible());
    EXPECT_FALSE(Form->lblTotal->isVisible());
    EXPECT_FALSE(Form->findChild<QLabel*>(QStringLiteral("lblTotalCaption"))->isVisible());
    EXPECT_TRUE(Form->edtRefNo->isVisible());
}

// Where any item may come back, a number no item has, typed into the new line's item cell,
// opens the item search with that number instead of a refusal.
TEST_F(SalesReturnWindowTest, AnUnknownItemNumberOpensTheItemSearchWithIt)
{
    ScopedPreferences prefs(Q());
    GetPreferenceData()->AnyItemInSalesReturn = true;
    // The search lists the items that stand in the item tree, as the item card puts every item.
    Exec(QStringLiteral("update ITEM set LFT = 2, RGT = 3 where ITEMNO = 'A'"));
    Exec(QStringLiteral("update ITEM set LFT = 4, RGT = 5 where ITEMNO = 'B'"));
    Commit();
    ASSERT_TRUE(ShowNewReturn());
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    QString seen;
    bool opened = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TfrmItemSearch*>(w); s && s->isVisible() && !opened) {
                opened = true;
                seen = s->editFindItemNo->text();
                QTest::keyClick(s->editFindItemNo, Qt::Key_Escape);
                return;
            }
    });
    watcher.start(50);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(1, TfrmARRefund::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("ZZ9")).Key(Qt::Key_Return).Type(5000));
    ASSERT_TRUE(WaitFor([&] { return opened; }, 5000));
    watcher.stop();
    EXPECT_EQ(seen, QStringLiteral("ZZ9"));
    EXPECT_EQ(Form->Module().LineCount(), 1);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}

// The window starts on the customer number, and so does each new return Save & New opens.
// Printing is for the clerks who may create or change returns, going back to earlier returns for
// those who may view or change them.
TEST_F(SalesReturnWindowTest, TheWindowStartsOnTheCustomerNumberAndItsButtonsFollowTheClerksRights)
{
    EXPECT_EQ(QApplication::focusWidget(), Form->edtCustNo);
    // Ctrl+Enter in the date opens its calendar; Esc closes it.
    Form->edtDate->setFocus();
    QTest::keyClick(Form->edtDate, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(Form->edtDate->PopupVisible());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_FALSE(Form->edtDate->PopupVisible());
    Form->edtCustNo->setFocus();
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    // The invoices' list shows each number with "DO" for a delivery order and its date.
    const QAbstractItemModel* invoices = Form->cbInvoice->model();
    const int at = Form->cbInvoice->currentIndex();
    ASSERT_EQ(invoices->columnCount(), 3);
    EXPECT_EQ(invoices->index(at, 0).data().toString(), InvoiceNo);
    EXPECT_EQ(invoices->index(at, 1).data().toString(), QString());
    EXPECT_EQ(invoices->index(at, 2).data().toString(), DateToStr(EncodeDate(2026, 3, 5)));
    Form->btnNew->click();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from ARREFUND")), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(Form->Module().IsNew());
    EXPECT_EQ(QApplication::focusWidget(), Form->edtCustNo);
    const int stored = Rows(QStringLiteral("select ARREFUNDID from ARREFUND")).value(0).toInt();
    Form.reset();
    const struct {
        const char* rights;
        bool print, back;
    } cases[] = {{"CMC = 1, CME = 0, CMV = 0", true, false},
                 {"CMC = 0, CME = 0, CMV = 1", false, true},
                 {"CMC = 0, CME = 1, CMV = 0", true, true}};
    for (const auto& c : cases) {
        Exec(QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(c.rights)));
        Commit();
        Form = std::make_unique<TfrmARRefund>(nullptr, Db.get(), 1, stored);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
        EXPECT_EQ(Form->PriviewButton->isEnabled(), c.print) << c.rights;
        EXPECT_EQ(Form->Previousbutton->isEnabled(), c.back) << c.rights;
        // Going on to the next return leaves a button the clerk may not use off, and the clerk
        // on the customer number.
        Form->NextButton->click();
        EXPECT_EQ(QApplication::focusWidget(), Form->edtCustNo) << c.rights;
        EXPECT_EQ(Form->PriviewButton->isEnabled(), c.print) << c.rights;
        EXPECT_EQ(Form->Previousbutton->isEnabled(), c.back) << c.rights;
        Form.reset();
    }
}

// The salesman shows only where the company works with salesmen.
TEST_F(SalesReturnWindowTest, TheSalesmanShowsWhereTheCompanyUsesSalesmen)
{
    ScopedPreferences prefs(Q());
    for (const bool use : {false, true}) {
        GetPreferenceData()->UseCategory = use;
        Form = std::make_unique<TfrmARRefund>(nullptr, Db.get(), 1, -1);
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        EXPECT_EQ(Form->cboSalesman->isVisible(), use);
        EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblSalesman"))->isVisible(), use);
        Form.reset();
    }
}

// Delete on a line's department takes it away; a cell's request for its search opens the search
// it names, and a request without one is a fault the clerk is told of.
TEST_F(SalesReturnWindowTest, DeleteTakesTheDepartmentAwayAndACellsRequestOpensItsSearch)
{
    ScopedPreferences prefs(Q());
    GetPreferenceData()->MultiDepartment = true;
    GetPreferenceData()->AnyItemInSalesReturn = true;
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (8, 'D-P', 'Penjualan')"));
    Exec(QStringLiteral("update ITEM set LFT = 2, RGT = 3 where ITEMNO = 'A'"));
    Commit();
    ASSERT_TRUE(ShowNewReturn());
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColDept);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("D-P")).Key(Qt::Key_Return).Type(3000));
    ASSERT_EQ(Form->Module().Line(0).DeptNo, QStringLiteral("D-P"));
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColDept);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    EXPECT_TRUE(Form->Module().Line(0).DeptNo.isEmpty()) << Form->Module().Line(0).DeptNo.toStdString();
    EXPECT_TRUE(Form->DBGrid1->item(0, TfrmARRefund::ColDept)->text().isEmpty());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    // The request for the item search (3) on the empty line.
    int searches = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TfrmItemSearch*>(w); s && s->isVisible() && !s->property("answered").toBool()) {
                s->setProperty("answered", true);
                ++searches;
                QTest::keyClick(s->editFindItemNo, Qt::Key_Escape);
            }
    });
    watcher.start(50);
    Form->DBGrid1->setCurrentCell(1, TfrmARRefund::ColItem);
    PostMessage(Form->Handle(), 2058, 3, 3);
    ASSERT_TRUE(WaitFor([&] { return searches == 1; }, 5000));
    // A kind of search the window does not have does nothing.
    PostMessage(Form->Handle(), 2058, 9, 9);
    QTest::qWait(300);
    watcher.stop();
    EXPECT_EQ(searches, 1);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Dialogs.Answer(mrOk);
    PostMessage(Form->Handle(), 2058, 0, 0);
    ASSERT_TRUE(WaitFor([&] { return !Dialogs.Messages().isEmpty(); }, 5000));
    EXPECT_TRUE(Dialogs.Messages().front().startsWith(QStringLiteral("Assertion failure"))) << Dialogs.Messages().front().toStdString();
}

// Leaving the lines for another box of the window goes back to the first line's first column; a
// message box in between is no leaving.
TEST_F(SalesReturnWindowTest, LeavingTheLinesGoesBackToTheFirstLinesFirstColumn)
{
    ASSERT_TRUE(PickCustomerInvoiceAndItem());
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(1, TfrmARRefund::ColItem);
    // An item the invoice does not have is refused in a message box over the window: the clerk
    // stays on the new line.
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Return).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    QTest::qWait(50);
    EXPECT_EQ(Form->DBGrid1->currentRow(), 1);
    Form->edtDescription->setFocus();
    ASSERT_TRUE(WaitFor([&] { return Form->DBGrid1->currentRow() == 0; }, 3000)) << Form->DBGrid1->currentRow();
    const QHeaderView* h = Form->DBGrid1->horizontalHeader();
    int first = -1;
    for (int v = 0; v < h->count() && first < 0; ++v)
        if (!h->isSectionHidden(h->logicalIndex(v)))
            first = h->logicalIndex(v);
    EXPECT_EQ(Form->DBGrid1->currentColumn(), first);
    EXPECT_EQ(first, int(TfrmARRefund::ColItem));
}

// A refused save puts the clerk on the box it was refused for: the customer number, the lines,
// the date before the invoice's. A save that stored the return sounds once.
TEST_F(SalesReturnWindowTest, ARefusedSavePutsTheClerkOnItsBoxAndAStoredReturnSounds)
{
    testsupport::TPlayedSounds sounds;
    ASSERT_TRUE(sounds.Ready());
    // No customer.
    Form->edtDescription->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("rusak")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages(), QStringList{Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_CUSTOMERS.Text()})});
    EXPECT_EQ(QApplication::focusWidget(), Form->edtCustNo);
    // No line.
    Dialogs.Restart();
    Form->cbCustomer->setFocus();
    ClerkKeyboard keys;
    for (int k = 0; k < Form->cbCustomer->findData(Customer); ++k)
        keys.Key(Qt::Key_Down);
    ASSERT_TRUE(keys.Type(3000));
    Form->cbInvoice->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
    Form->edtDescription->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages(), QStringList{Format(MSG_ERROR_EMPTY.Text(), {STR_ITEMNO.Text()})});
    EXPECT_EQ(QApplication::focusWidget(), Form->DBGrid1);
    EXPECT_EQ(Form->DBGrid1->currentColumn(), int(TfrmARRefund::ColItem));
    // A date before the invoice's.
    Dialogs.Restart();
    Form->DBGrid1->setCurrentCell(0, TfrmARRefund::ColItem);
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Type(3000));
    Dialogs.Restart();
    ASSERT_EQ(Form->Module().LineCount(), 1);
    Form->Module().SetInvoiceDate(EncodeDate(2026, 3, 1));
    Form->edtDescription->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages(), QStringList{Format(ReturnText::BEFORE_INVOICE_DATE.Text(),
                                                     {STR_DATE.Text(), QStringLiteral("5/3/2026")})});
    EXPECT_EQ(QApplication::focusWidget(), Form->edtDate);
    EXPECT_TRUE(sounds.Played.isEmpty()) << "a refused save is silent";
    // The date put right, the return is stored and sounds once.
    Dialogs.Restart();
    Form->edtDate->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(DateToStr(EncodeDate(2026, 3, 9))).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARREFUND")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(sounds.Played, QStringList{sounds.Wav});
}
