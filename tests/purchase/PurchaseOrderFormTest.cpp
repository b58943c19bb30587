// The purchase-order window typed as a clerk types, on a new (Indonesian) installation: the
// vendor picked with the keyboard, lines keyed into the grid with Tab, saved with Ctrl+S while
// the cell editor is open; the grid laid out by the order's template; a refused quantity shown
// and the line left as the order holds it; closing asked before typed work is lost.

#include "PurchaseFixture.h"
#include "ShownWindow.h"

#include "core/UtilitySettings.h"
#include "support/ScopedPreferences.h"
#include "support/ClerkKeyboard.h"
#include "support/PlayedSounds.h"
#include "support/OtherUserEvents.h"
#include "support/ModalWindow.h"
#include "ui/SalesHistoryForm.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "shell/ResourceStringUnit.h"

#include "core/ProjectResourceString.h"
#include "ui/SearchForms.h"
#include "inventory/ItemSearchForm.h"
#include "purchase/POHistoryForm.h"
#include "purchase/PurchaseDocumentText.h"
#include "purchase/PurchaseOrderDM.h"
#include "purchase/PurchaseOrderForm.h"
#include "purchase/PurchaseOrderSnapshot.h"
#include "purchase/PurchaseOrderText.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvFormProp.h"
#include "core/SettingsSandbox.h"
#include "settings/Registry.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
#include "templates/TemplatesDM.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"

#include <QtCore/QTimer>
#include <algorithm>
#include <QtTest/QTest>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QAbstractButton>
#include <QtGui/QCursor>
#include <QtGui/QAction>

using namespace ProjectResourceString;
using namespace purchasetest;
using namespace testsupport;

namespace {

class PurchaseOrderFormTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        Exec(QStringLiteral("update USERS set POC = 1, POE = 1, POD = 1 where USERID = 1"));
        Exec(QStringLiteral("update ITEM set PTAXCODES = 'P' where ITEMNO in ('A', 'B')"));
        Commit();
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    void TearDown() override
    {
        RatePrompts.stop();
        Form.reset();
        Messages.RestoreLanguage();
        PurchaseTest::TearDown();
    }
    void Open(int poID = -1)
    {
        Form = std::make_unique<TfrmPurchaseOrder>(nullptr, Db.get(), Clerk, poID);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    bool PickVendor()
    {
        Form->cbVendor->setFocus();
        return ClerkKeyboard().Text(QStringLiteral("P")).Type(3000);
    }
    // From the item cell of a row: the item, Tab over the description, quantity, Tab over the
    // unit, price, then the key given (Ctrl+S saves with the price editor still open).
    bool TypeLine(int row, const QString& item, const QString& quantity, const QString& price, int key,
                  Qt::KeyboardModifiers mods = Qt::NoModifier)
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
            .Key(key, mods)
            .Type(5000);
    }
    QString Amount(const char* v) { return FormatFloat(QStringLiteral("#,##0.####"), C(v).ToDouble()); }
    // Answers each question for the day's rate (a foreign vendor chosen) with the rate given, or
    // with the one shown when none is given; what each question showed is kept in RatesAsked.
    void AnswerRatePrompts(const QString& rate = QString())
    {
        RatePrompts.disconnect();
        QObject::connect(&RatePrompts, &QTimer::timeout, [this, rate] {
            auto* prompt = qobject_cast<QWidget*>(QApplication::activeModalWidget());
            if (!prompt || prompt->objectName() != QLatin1String("frmExRate") || !prompt->isVisible())
                return;
            auto* edit = prompt->findChild<QLineEdit*>(QStringLiteral("editRate"));
            auto* ok = prompt->findChild<QPushButton*>(QStringLiteral("btnOK"));
            if (!edit || !ok)
                return;
            RatesAsked << prompt->windowTitle() + QLatin1Char('|') + edit->text();
            if (!rate.isEmpty()) {
                edit->setFocus();
                edit->selectAll();
                QTest::keyClicks(edit, rate);
            }
            ok->click();
        });
        RatePrompts.start(20);
    }
    QTimer RatePrompts;
    QStringList RatesAsked;

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    std::unique_ptr<TfrmPurchaseOrder> Form;
};

TEST_F(PurchaseOrderFormTest, AClerkKeysAnOrderAndSavesWithTheEditorOpen)
{
    Open();
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblVendor"))->text(), QStringLiteral("Pemasok"));
    EXPECT_EQ(Form->btnSave->text(), QStringLiteral("&Simpan"));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Pesanan Pembelian Baru"));
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(TfrmPurchaseOrder::ColPrice)->text(), QStringLiteral("Harga Satuan"));
    const QString number = Form->edtPONo->text();
    EXPECT_FALSE(number.isEmpty());
    ASSERT_TRUE(PickVendor());
    EXPECT_EQ(Form->Module().Header().VendorID, Vendor);
    EXPECT_TRUE(Form->cbInclusiveTax->isEnabled());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("1000"), Qt::Key_Return));
    // The totals follow the line as it is typed.
    EXPECT_EQ(Form->lblSubTotal->text(), Amount("10000"));
    EXPECT_EQ(Form->lblTax->text(), Amount("1000"));
    EXPECT_EQ(Form->lblTotal->text(), Amount("11000"));
    ASSERT_TRUE(TypeLine(1, QStringLiteral("B"), QStringLiteral("2") + FormatSettings().DecimalSeparator + QStringLiteral("5"), QStringLiteral("333"), Qt::Key_S,
                         Qt::ControlModifier));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsNewOrder());
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Pesanan Pembelian ") + number);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PODET")), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where ITEMNO = 'B'")), C("2.5"));
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO")), C("11915.75"));   // 10,832.5 and its tax 1,083.25
    EXPECT_EQ(Form->lblTotal->text(), Amount("11915.75"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColAmount)->text(), Amount("10000"));
    ShotOfWindow(Form.get(), "purchase-order");
}

// The template of the order hides the discount column and renames the quantity: the clerk's Tab
// goes past what is hidden, and the order is saved as typed.
// A save that stored the order sounds once, as the other documents' saves do; a save with
// nothing new to store and a refused save are silent.
TEST_F(PurchaseOrderFormTest, ASaveThatStoredTheOrderIsSoundedOnce)
{
    testsupport::TPlayedSounds sounds;
    ASSERT_TRUE(sounds.Ready());
    const QString& wav = sounds.Wav;
    const QStringList& played = sounds.Played;

    Open();
    ASSERT_TRUE(PickVendor());
    Form->Module().AppendLine(QStringLiteral("A"));
    Form->Module().SetCashDiscount(C("999999"));
    Dialogs.Answer(mrOk);
    Form->btnSave->click();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("0"));
    EXPECT_TRUE(played.isEmpty()) << "a refused save is silent";
    Dialogs.Restart();
    Form->Module().SetCashDiscount(C("0"));
    Form->btnSave->click();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("1"));
    EXPECT_EQ(played, QStringList{wav});
    Form->btnSave->click();
    EXPECT_EQ(played.size(), 1);
}

// A refused save puts the clerk on the field it was refused for.
TEST_F(PurchaseOrderFormTest, ARefusedSaveFocusesTheFieldItWasRefusedFor)
{
    Open();
    ASSERT_TRUE(PickVendor());
    Dialogs.Answer(mrOk);
    Form->btnSave->click();
    EXPECT_EQ(QApplication::focusWidget(), Form->DBGrid1) << "no line yet";
    EXPECT_EQ(Form->DBGrid1->currentColumn(), int(TfrmPurchaseOrder::ColItem));
    Form->Module().AppendLine(QStringLiteral("A"));
    Form->Module().SetLinePrice(0, C("100"));
    struct Case {
        const char* Name;
        std::function<void()> Refuse;
        std::function<void()> Mend;
        QWidget* Focused;
    };
    const Case cases[] = {
        {"blank number", [&] { Form->edtPONo->clear(); },
         [&] { Form->edtPONo->setText(QStringLiteral("PO-7")); }, Form->edtPONo},
        {"discount above the subtotal", [&] { Form->Module().SetCashDiscount(C("100.0001")); },
         [&] { Form->Module().SetCashDiscount(C("0")); }, Form->dbeDiscount},
        {"freight without its account", [&] { Form->Module().SetFreight(C("50")); },
         [&] { Form->Module().SetFreight(C("0")); }, Form->cbFreightAccnt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Refuse();
        Form->edtDescription->setFocus();
        Dialogs.Restart();
        Dialogs.Answer(mrOk);
        Form->btnSave->click();
        EXPECT_EQ(Dialogs.Messages().size(), 1);
        EXPECT_EQ(QApplication::focusWidget(), c.Focused);
        c.Mend();
    }
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("0"));
    Form->btnSave->click();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO where PONO = 'PO-7'")), C("1"));
}

// Next and Previous save the order on the screen first: a refused save keeps it there, with the
// field it was refused for focused, as Save does.
TEST_F(PurchaseOrderFormTest, NextAndPreviousRefusedByTheSaveFocusTheFieldItWasRefusedFor)
{
    Open();
    ASSERT_TRUE(PickVendor());
    const int shown = Form->Module().Header().POID;
    Dialogs.Answer(mrOk);
    Form->edtDescription->setFocus();
    QTest::mouseClick(Form->btnNext, Qt::LeftButton);
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(MSG_ERROR_EMPTY.Text(), {STR_ITEM.Text()}));
    EXPECT_EQ(Form->Module().Header().POID, shown);
    EXPECT_EQ(QApplication::focusWidget(), Form->DBGrid1);
    EXPECT_EQ(Form->DBGrid1->currentColumn(), int(TfrmPurchaseOrder::ColItem));

    Form->Module().AppendLine(QStringLiteral("A"));
    Form->Module().SetLinePrice(0, C("100"));
    Form->Module().SetFreight(C("50"));
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    Form->edtDescription->setFocus();
    QTest::mouseClick(Form->btnPrevious, Qt::LeftButton);
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], MSG_PO_FREIGHT_ACCOUNT_EMPTY.Text());
    EXPECT_EQ(Form->Module().Header().POID, shown);
    EXPECT_EQ(QApplication::focusWidget(), Form->cbFreightAccnt);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("0"));

    Form->Module().SetFreight(C("0"));
    QTest::mouseClick(Form->btnNext, Qt::LeftButton);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO where POID = %1").arg(shown)), C("1"));
    EXPECT_TRUE(Form->Module().IsNewOrder());
    EXPECT_EQ(QApplication::focusWidget(), Form->edtVendNo);
}

// An order cut below what its down-payment invoices billed, saved with Ctrl+S while the quantity
// is still being typed: the question is asked in Indonesian; Cancel leaves the order as typed and
// nothing stored, OK stores it.
TEST_F(PurchaseOrderFormTest, TheDownPaymentQuestionAtCtrlSKeepsTheTypedOrderUntilOK)
{
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("10"), QStringLiteral("1000"), Qt::Key_S, Qt::ControlModifier));
    const int id = Form->Module().Header().POID;
    ASSERT_EQ(Read(QStringLiteral("select count(*) from PO where POID = %1").arg(id)), C("1"));
    Form.reset();
    ExecCommit(QStringLiteral("update PO set DPACCOUNT = '%1' where POID = %2").arg(QString(Accounts::PurchaseAdvance)).arg(id));
    {
        auto dp = Module();
        dp->PrepareDownPaymentFromPO(id);
        dp->SetLinePrice(0, C("6000"));
        dp->SaveAndCommit();
    }
    Open(id);
    Dialogs.Restart();
    Dialogs.Answer(mrYes);      // the order is used by an invoice: change it all the same
    Dialogs.Answer(mrCancel);   // over the down payment: not now
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    const QStringList asked = Dialogs.Messages();
    ASSERT_EQ(asked.size(), 2) << asked.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(asked[1], QStringLiteral("Uang Muka lebih besar dari Pesanan Pembelian\rAnda ingin melanjutkan ?"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where POID = %1").arg(id)), C("10"));
    EXPECT_EQ(Form->Module().Line(0).Quantity, C("2"));
    EXPECT_TRUE(Form->Module().IsModified());
    Dialogs.Answer(mrOk);
    Form->edtDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Dialogs.Messages().size(), 3);
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where POID = %1").arg(id)), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO where POID = %1").arg(id)), C("2200"));
}

TEST_F(PurchaseOrderFormTest, TheGridIsLaidOutByTheOrdersTemplate)
{
    for (const char* s : {
             "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (61, 6, 'PO', 1)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (61, 2, 4, 'Disk', 0, 5)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (61, 2, 2, 'Jumlah Pesan', 1, 2)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (61, 2, 24, 'Masuk', 0, 8)"})
        Exec(QString::fromLatin1(s));
    Commit();
    Open();
    EXPECT_EQ(Form->Module().Header().TemplateID, 61);
    EXPECT_TRUE(Form->DBGrid1->isColumnHidden(TfrmPurchaseOrder::ColDiscount));
    EXPECT_TRUE(Form->DBGrid1->isColumnHidden(TfrmPurchaseOrder::ColReceived));
    EXPECT_FALSE(Form->DBGrid1->isColumnHidden(TfrmPurchaseOrder::ColTax));
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(TfrmPurchaseOrder::ColQuantity)->text(), QStringLiteral("Jumlah Pesan"));
    ASSERT_TRUE(PickVendor());
    // After the price Tab goes on to the tax codes: the hidden discount is skipped.
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("100"), Qt::Key_Tab));
    EXPECT_EQ(Form->DBGrid1->currentColumn(), TfrmPurchaseOrder::ColTax);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO")), C("330"));
    EXPECT_EQ(Read(QStringLiteral("select TEMPLATEID from PO")), C("61"));
}

// A new installation's order template: each of its titles stands over its own column, so what
// the clerk types under "Kuantitas" is the quantity and under "Pajak" the tax letter, which gives
// the order its PPN; opened again, as the order list opens it, the window shows the same titles in
// the same places, with what is received and the closing at the end.
TEST_F(PurchaseOrderFormTest, TheDefaultTemplatesTitlesStandOverWhatIsTypedUnderThem)
{
    Exec(QStringLiteral("update ITEM set PTAXCODES = null where ITEMNO = 'B'"));
    TdmTemplate templates(nullptr, Db.get(), Tr.get(), false);
    const int templateID = templates.CreateDefaultTemplate(6, QStringLiteral("Pesanan"), QString());
    Commit();
    Open();
    ASSERT_EQ(Form->Module().Header().TemplateID, templateID);
    const struct {
        int Column;
        const char* Title;
    } titles[] = {{TfrmPurchaseOrder::ColItem, "Barang"},       {TfrmPurchaseOrder::ColDescription, "Keterangan"},
                  {TfrmPurchaseOrder::ColQuantity, "Kuantitas"},    {TfrmPurchaseOrder::ColPrice, "Harga Satuan"},
                  {TfrmPurchaseOrder::ColTax, "Pajak"},             {TfrmPurchaseOrder::ColAmount, "Nilai"}};
    for (const auto& t : titles)
        EXPECT_EQ(ColumnTitled(Form->DBGrid1, QString::fromUtf8(t.Title)), t.Column) << t.Title;
    const QStringList shown = ShownTitles(Form->DBGrid1);
    EXPECT_EQ(shown.mid(0, 3), (QStringList{QStringLiteral("Barang"), QStringLiteral("Keterangan"),
                                            QStringLiteral("Kuantitas")}));
    ASSERT_TRUE(PickVendor());
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClickUnderTitle(Form->DBGrid1, 0, QStringLiteral("Barang")));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_TRUE(ClickUnderTitle(Form->DBGrid1, 0, QStringLiteral("Kuantitas")));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("7")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_TRUE(ClickUnderTitle(Form->DBGrid1, 0, QStringLiteral("Harga Satuan")));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1000")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_TRUE(ClickUnderTitle(Form->DBGrid1, 0, QStringLiteral("Pajak")));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("p")).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where ITEMNO = 'B'")), C("7"));
    EXPECT_EQ(Read(QStringLiteral("select BRUTOUNITPRICE from PODET where ITEMNO = 'B'")), C("1000"));
    Commit();
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select TAXCODES || '|' || coalesce(ITEMRESERVED1, '') || "
                                                        "coalesce(ITEMRESERVED7, '') || coalesce(ITEMRESERVED10, '') "
                                                        "from PODET")),
              QStringList{QStringLiteral("P|")});
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from PO")), C("700"));
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO")), C("7700"));
    const int poID = Form->Module().Header().POID;
    Form.reset();

    Open(poID);
    QStringList reopened = ShownTitles(Form->DBGrid1);
    const QString received = Form->DBGrid1->horizontalHeaderItem(TfrmPurchaseOrder::ColReceived)->text();
    const QString closed = Form->DBGrid1->horizontalHeaderItem(TfrmPurchaseOrder::ColClosed)->text();
    ASSERT_FALSE(reopened.isEmpty());
    EXPECT_EQ(reopened.back(), closed);
    EXPECT_TRUE(reopened.contains(received));
    reopened.removeAll(received);
    reopened.removeAll(closed);
    EXPECT_EQ(reopened, shown);
    for (const auto& t : titles)
        EXPECT_EQ(ColumnTitled(Form->DBGrid1, QString::fromUtf8(t.Title)), t.Column) << t.Title;
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColQuantity)->text(), QStringLiteral("7"));
}

// A quantity of zero is refused with its Indonesian message and the line keeps what the order
// holds; a received line's item cannot be typed away; nothing unsaved is stored.
TEST_F(PurchaseOrderFormTest, RefusalsShowTheirMessagesAndTheLineKeepsWhatTheOrderHolds)
{
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("500"), Qt::Key_Return));
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("0")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColQuantity)->text(), Amount("4"));
    EXPECT_EQ(Form->lblTotal->text(), Amount("2200"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("0"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    const int id = Form->Module().Header().POID;
    Form.reset();
    ExecCommit(QStringLiteral("update PODET set QTYRECV = 1 where POID = %1").arg(id));
    Open(id);
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[1], Format(MSG_PO_ITEM_RECEIVED.Text(), {QStringLiteral("'A'")}));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColItem)->text(), QStringLiteral("A"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColReceived)->text(), Amount("1"));
    // Ctrl+Delete on the received line is refused before any question; so is any line of a closed order.
    const auto confirmations = [&] {
        return std::count_if(Dialogs.Questions().begin(), Dialogs.Questions().end(),
                             [](const auto& q) { return q.type == TMsgDlgType::mtConfirmation; });
    };
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 3);
    EXPECT_EQ(Dialogs.Messages()[2], QStringLiteral("Barang tidak dapat dihapus, barang ini sudah diterima"));
    EXPECT_EQ(confirmations(), 0);
    EXPECT_EQ(Form->Module().LineCount(), 1);
    Form.reset();
    ExecCommit(QStringLiteral("update PODET set QTYRECV = 0 where POID = %1").arg(id));
    ExecCommit(QStringLiteral("update PO set CLOSED = 1 where POID = %1").arg(id));
    Open(id);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColItem);
    const size_t before = Dialogs.Messages().size();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), before + 1);
    EXPECT_EQ(Dialogs.Messages().back(), QStringLiteral("Barang tidak dapat dihapus, barang ini sudah ditutup"));
    EXPECT_EQ(confirmations(), 0);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PODET where POID = %1").arg(id)), C("1"));
}

// A cash discount above 100 % typed under the lines is refused in the clerk's language; the
// order keeps no discount and its total.
TEST_F(PurchaseOrderFormTest, ACashDiscountAboveAHundredPercentIsRefused)
{
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("500"), Qt::Key_Return));
    Dialogs.Answer(mrOk);
    Form->edtDiscount->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("120")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Diskon harus kurang dari atau sama dengan 100%"));
    EXPECT_EQ(Form->Module().Header().CashDiscount, Currency());
    EXPECT_EQ(Form->lblTotal->text(), Amount("2200"));
}

// A quantity typed into the new row before its item is refused by the missing item number, and
// no line is made of it; the item typed afterwards makes the line.
TEST_F(PurchaseOrderFormTest, AQuantityTypedBeforeTheItemIsRefusedByTheItemNumber)
{
    Open();
    ASSERT_TRUE(PickVendor());
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("4")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEMNO_LINE.Text()}));
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Field No. Barang : harus diisi"));
    EXPECT_EQ(Form->Module().LineCount(), 0);
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("500"), Qt::Key_Return));
    EXPECT_EQ(Form->Module().LineCount(), 1);
    EXPECT_EQ(Form->lblTotal->text(), Amount("2200"));
}

// Closing with a typed order asks whether to save it: Cancel keeps the window and what was
// typed, Yes saves it.
TEST_F(PurchaseOrderFormTest, ClosingAskedBeforeATypedOrderIsLost)
{
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("700"), Qt::Key_Return));
    Dialogs.Answer(mrCancel);
    Form->close();
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->Module().LineCount(), 1);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("0"));
    Dialogs.Answer(mrYes);
    Form->close();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO")), C("770"));
}

} // namespace

namespace {

// A line's department and project are typed by their numbers; a number nothing has opens the
// department search on it, and the cell goes back to what the line holds.
TEST_F(PurchaseOrderFormTest, DepartmentAndProjectAreTypedByTheirNumbers)
{
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100"), Qt::Key_Return));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColDept);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("D-5")).Key(Qt::Key_Tab).Text(QStringLiteral("P-6")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Form->Module().Line(0).DeptID, Dept);
    EXPECT_EQ(Form->Module().Line(0).ProjectID, Project);
    // A number no department has opens the department search on it; Esc there leaves the line
    // as it was, without a message.
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColDept);
    QString searched;
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("D-9"))
                    .Key(Qt::Key_Tab)
                    .Then([&] {
                        if (auto* search = qobject_cast<TfrmDepartment*>(QApplication::activeModalWidget()))
                            searched = search->editNo->text();
                    })
                    .Key(Qt::Key_Escape)
                    .Type(5000));
    EXPECT_EQ(searched, QStringLiteral("D-9"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->Module().Line(0).DeptID, Dept);
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColDept)->text(), QStringLiteral("D-5"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Read(QStringLiteral("select DEPTID from PODET")), C("5"));
    EXPECT_EQ(Read(QStringLiteral("select PROJECTID from PODET")), C("6"));
}

} // namespace

namespace {

// A dollar order: the clerk types the day's rate, a cash discount formula and freight; freight
// without its account is refused at the save, and once the account is picked the order is stored
// with the total they make. A rupiah vendor's rate cannot be typed.
TEST_F(PurchaseOrderFormTest, RateDiscountAndFreightAreTypedUnderTheLines)
{
    Open();
    ASSERT_TRUE(PickVendor());
    EXPECT_FALSE(Form->edtRate->isEnabled());
    Form.reset();
    Open();
    AnswerRatePrompts();
    Form->cbVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P21")).Type(3000));
    ASSERT_EQ(Form->Module().Header().VendorID, DollarVendor);
    ASSERT_TRUE(Form->edtRate->isEnabled());
    Form->edtRate->setFocus();
    Form->edtRate->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("14500")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Form->Module().Header().Rate, C("14500"));
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100"), Qt::Key_Return));
    Form->edtDiscount->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("10")).Key(Qt::Key_Tab).Type(3000));
    Form->edtFreight->setFocus();
    Form->edtFreight->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("5")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Form->lblTotal->text(), Amount("95"));
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], MSG_PO_FREIGHT_ACCOUNT_EMPTY.Text());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("0"));
    Form->cbFreightAccnt->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QString(Accounts::FreightExpense)).Type(3000));
    EXPECT_EQ(Form->Module().Header().FreightAccnt, QString(Accounts::FreightExpense));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select RATE from PO")), C("14500"));
    EXPECT_EQ(Read(QStringLiteral("select CASHDISCOUNT from PO")), C("10"));
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO")), C("95"));
    Commit();
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select FREIGHTACCNT from PO")),
              QStringList{QString(Accounts::FreightExpense)});
    ShotOfWindow(Form.get(), "purchase-order-dollars");
}

} // namespace

namespace {

// Ctrl+B on a line of a stored order shows the invoices made from that line.
TEST_F(PurchaseOrderFormTest, CtrlBShowsWhatWasMadeFromTheLine)
{
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("100"), Qt::Key_S,
                         Qt::ControlModifier));
    const int id = Form->Module().Header().POID;
    const QString number = Form->Module().Header().PONo;
    const int invoice = SavedInvoice("A", "3", "100");
    ExecCommit(QStringLiteral("update APITMDET set POID = %1, POSEQ = 0 where APINVOICEID = %2").arg(id).arg(invoice));
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_B, Qt::ControlModifier).Type(3000));
    TfrmPOHistory* history = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<TfrmPOHistory*>(w); h && h->isVisible())
            history = h;
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->windowTitle(), QStringLiteral("Pesanan Pembelian No.") + number + QStringLiteral(" \"A\" Diproses Oleh"));
    ASSERT_EQ(history->Rows().size(), 1u);
    EXPECT_EQ(history->Rows()[0].APInvoiceID, invoice);
    EXPECT_EQ(history->Rows()[0].QtyUsed, C("3"));
    history->close();
}

} // namespace

namespace {

// Ctrl+S pressed while the clerk is still in a field under the lines or in a date saves what was
// typed there, and a text the field refuses stops the save with its message.
TEST_F(PurchaseOrderFormTest, CtrlSInAFieldUnderTheLinesSavesWhatWasTypedThere)
{
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100"), Qt::Key_Return));
    // The freight account is asked for once a freight is typed; Tab goes on to it.
    EXPECT_FALSE(Form->cbFreightAccnt->isVisible());
    EXPECT_FALSE(Form->findChild<QWidget*>(QStringLiteral("stFgtAccount"))->isVisible());
    Form->edtFreight->setFocus();
    Form->edtFreight->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("5")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_TRUE(Form->cbFreightAccnt->isVisible());
    EXPECT_TRUE(WaitFor([&] { return Form->cbFreightAccnt->hasFocus(); }, 3000));
    ASSERT_TRUE(ClerkKeyboard().Text(QString(Accounts::FreightExpense)).Type(3000));
    Form->edtDiscount->setFocus();
    Form->edtDiscount->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("10")).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select CASHDISCOUNT from PO")), C("10"));
    EXPECT_EQ(Read(QStringLiteral("select FREIGHT from PO")), C("5"));
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO")), C("104"));
    // A freight the field refuses: its message, and nothing of it saved.
    Form->edtFreight->setFocus();
    Form->edtFreight->selectAll();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("7x")).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Read(QStringLiteral("select FREIGHT from PO")), C("5"));
    // A quantity the line refuses with its editor still open: its message, and the save waits
    // for the clerk to mend it.
    Form->edtFreight->setText(Amount("5"));
    Form->edtDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("rush")).Key(Qt::Key_Tab).Type(3000));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColQuantity);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("0")).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[1], Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()}));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO where DESCRIPTION = 'rush'")), C("0"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO where DESCRIPTION = 'rush'")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET")), C("1"));
}

} // namespace

namespace {

// The order another clerk changed meanwhile is read again when the clerk begins to change it:
// the grid shows the lines as they are now, and a line that is gone is not typed onto another.
TEST_F(PurchaseOrderFormTest, TheGridShowsTheOrderAsReadAgainWhenTheEditBegins)
{
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("100"), Qt::Key_Return));
    ASSERT_TRUE(TypeLine(1, QStringLiteral("B"), QStringLiteral("5"), QStringLiteral("10"), Qt::Key_S, Qt::ControlModifier));
    const int id = Form->Module().Header().POID;
    Form.reset();
    Open(id);
    ASSERT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColItem)->text(), QStringLiteral("A"));
    {
        auto db2 = OpenCompany(Company.Path());
        TdmPurchaseOrder other(nullptr, Clerk, nullptr, db2.get());
        other.ConnectDatabase();
        other.OpenOrder(id);
        other.DeleteLine(0);
        other.SaveAndCommit();
    }
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("7")).Key(Qt::Key_Tab).Type(3000));
    QTest::qWait(50);
    // The clerk is told that another clerk changed the order, and sees it as it stands now.
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], MSG_TRANSACTIONHASCAHANGED.Text());
    EXPECT_EQ(Dialogs.Questions()[0].type, TMsgDlgType::mtInformation);
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColItem)->text(), QStringLiteral("B"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColQuantity)->text(), Amount("5"));
    EXPECT_EQ(Form->DBGrid1->rowCount(), 2);
    EXPECT_EQ(Form->lblSubTotal->text(), Amount("50"));
    Form->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PODET where POID = %1").arg(id)), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where POID = %1").arg(id)), C("5"));
}

// Another clerk changed the order's description while the window showed it: the description
// the clerk types over it is stopped with the information box, the window shows the other
// clerk's, and the one the clerk types again is stored.
TEST_F(PurchaseOrderFormTest, ADescriptionAnotherClerkSavedIsShownBeforeTheClerksOwn)
{
    const auto storedDescription = [&](int id) {
        Commit();
        return SelectText(Q(), QStringLiteral("select DESCRIPTION from PO where POID = ?"), {id});
    };
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("100"), Qt::Key_S, Qt::ControlModifier));
    const int id = Form->Module().Header().POID;
    Form.reset();
    Open(id);
    {
        auto db2 = OpenCompany(Company.Path());
        TdmPurchaseOrder other(nullptr, Clerk, nullptr, db2.get());
        other.ConnectDatabase();
        other.OpenOrder(id);
        other.SetDescription(QStringLiteral("theirs"));
        other.SaveAndCommit();
    }
    Dialogs.Answer(mrOk);
    Form->edtDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("mine")).Key(Qt::Key_Tab).Type(3000));
    QTest::qWait(50);
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], MSG_TRANSACTIONHASCAHANGED.Text());
    EXPECT_EQ(Dialogs.Questions()[0].type, TMsgDlgType::mtInformation);
    EXPECT_EQ(Form->edtDescription->text(), QStringLiteral("theirs"));
    EXPECT_EQ(storedDescription(id), QStringLiteral("theirs"));
    Form->edtDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("mine"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_S, Qt::ControlModifier)
                    .Type(3000));
    EXPECT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(storedDescription(id), QStringLiteral("mine"));
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO where POID = %1").arg(id)), C("440"));
}

} // namespace

namespace {

// The clerk keys where the goods go, the term, FOB, shipment and down-payment account of an
// order; Delete empties a term, shipment or account and Esc the FOB; Enter leaves the ship-to
// once its five lines are there.
TEST_F(PurchaseOrderFormTest, ShipToTermFOBShipViaAndDownPaymentAccountAreTyped)
{
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (7, 'Net 30', 30)"));
    Exec(QStringLiteral("insert into SHIPMENT (SHIPID, NAME) values (4, 'Kapal Laut')"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1503', "
                        "'Uang muka pembelian', 8, 1)"));
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1504', "
                        "'Uang muka dolar', 8, 2)"));
    Commit();
    Open();
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblShipVia"))->text(), QStringLiteral("Dikirim Melalui"));
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblDPAccount"))->text(), QStringLiteral("Akun Uang Muka"));
    ASSERT_TRUE(PickVendor());
    // Only the down-payment accounts of the vendor's currency are offered.
    EXPECT_GE(Form->cboDPAccount->findData(QStringLiteral("1503")), 0);
    EXPECT_LT(Form->cboDPAccount->findData(QStringLiteral("1504")), 0);
    Form->listShipTo->setFocus();
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("Gudang Timur"))
                    .Key(Qt::Key_Return)
                    .Text(QStringLiteral("Jl. Raya 1"))
                    .Key(Qt::Key_Tab)
                    .Type(3000));
    EXPECT_EQ(Form->Module().Header().ShipTo[0], QStringLiteral("Gudang Timur"));
    EXPECT_EQ(Form->Module().Header().ShipTo[1], QStringLiteral("Jl. Raya 1"));
    Form->cboTerm->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Net")).Type(3000));
    Form->cbFOB->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Tujuan")).Key(Qt::Key_Tab).Type(3000));
    Form->cbShipVia->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Kap")).Type(3000));
    Form->cboDPAccount->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1503")).Type(3000));
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100"), Qt::Key_S, Qt::ControlModifier));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Commit();
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select SHIPTO1 || '|' || SHIPTO2 || '|' || coalesce(SHIPTO3, '') "
                                                        "|| '|' || TERMID || '|' || FOB || '|' || SHIPVIA || '|' || "
                                                        "DPACCOUNT from PO")),
              QStringList{QStringLiteral("Gudang Timur|Jl. Raya 1||7|Tujuan|4|1503")});

    // Emptied by the keys the clerk has for it, and saved so.
    Form->cboTerm->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    Form->cbShipVia->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    Form->cboDPAccount->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    Form->cbFOB->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Escape).Type(3000));
    EXPECT_TRUE(Form->isVisible());
    Form->listShipTo->setFocus();
    Form->listShipTo->moveCursor(QTextCursor::End);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Return).Text(QStringLiteral("3"))
                    .Key(Qt::Key_Return).Text(QStringLiteral("4"))
                    .Key(Qt::Key_Return).Text(QStringLiteral("5"))
                    .Key(Qt::Key_Return)
                    .Type(3000));
    EXPECT_FALSE(Form->listShipTo->hasFocus());
    EXPECT_EQ(Form->listShipTo->document()->blockCount(), 5);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Commit();
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select coalesce(TERMID, 0) || '|' || coalesce(FOB, '') || '|' || "
                                                        "coalesce(SHIPVIA, 0) || '|' || coalesce(DPACCOUNT, '') || '|' || "
                                                        "SHIPTO5 from PO")),
              QStringList{QStringLiteral("0||0||5")});
    ShotOfWindow(Form.get(), "purchase-order-shipping");
}

} // namespace

namespace {

// Opened from the reorder reminder for an item of a rupiah vendor, the window shows the vendor and
// the line and waits on Save; Ctrl+S stores the order as proposed.
TEST_F(PurchaseOrderFormTest, TheReorderReminderOpensAnOrderReadyToSave)
{
    ExecCommit(QStringLiteral("update ITEM set PREFEREDVENDOR = %1, MINIMUMQTY = 12 where ITEMNO = 'A'").arg(Vendor));
    Form = std::make_unique<TfrmPurchaseOrder>(nullptr, Db.get(), Clerk, -2, QStringLiteral("A"));
    Form->show();
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    EXPECT_TRUE(WaitFor([&] { return Form->btnSave->hasFocus(); }, 3000));
    EXPECT_EQ(Form->cbVendor->currentData().toInt(), Vendor);
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColItem)->text(), QStringLiteral("A"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColQuantity)->text(), Amount("12"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from PODET where ITEMNO = 'A'")), C("12"));
}

} // namespace

namespace {

// The custom fields of the lines are hidden unless the order's template shows them; shown, the
// clerk types into them under the template's caption and the order keeps what was typed.
TEST_F(PurchaseOrderFormTest, TheTemplateShowsTheCustomFieldsTheClerkTypesInto)
{
    Open();
    for (int c = TfrmPurchaseOrder::ColReserved; c < TfrmPurchaseOrder::ColCount; ++c)
        EXPECT_TRUE(Form->DBGrid1->isColumnHidden(c)) << c;
    Form.reset();
    for (const char* s : {
             "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (62, 6, 'PO', 1)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (62, 2, 7, 'Warna', 1, null)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (62, 2, 16, 'Ukuran', 0, 4)"})
        Exec(QString::fromLatin1(s));
    Commit();
    Open();
    const int colour = TfrmPurchaseOrder::ColReserved;
    EXPECT_FALSE(Form->DBGrid1->isColumnHidden(colour));
    EXPECT_TRUE(Form->DBGrid1->isColumnHidden(TfrmPurchaseOrder::ColReserved + 9));
    EXPECT_TRUE(Form->DBGrid1->isColumnHidden(TfrmPurchaseOrder::ColReserved + 1));
    EXPECT_EQ(Form->DBGrid1->horizontalHeaderItem(colour)->text(), QStringLiteral("Warna"));
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100"), Qt::Key_Return));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, colour);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Merah")).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->Module().Line(0).Reserved[0], QStringLiteral("Merah"));
    Commit();
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select ITEMRESERVED1 from PODET")), QStringList{QStringLiteral("Merah")});
}

} // namespace

namespace {

// The ship-to memo shows what the order keeps as the clerk types: a line typed past its 35
// characters stops there and the next line starts where Enter puts it; lines pasted beyond the
// fifth are taken off. Delete in the FOB clears it as Esc does.
TEST_F(PurchaseOrderFormTest, TheShipToShowsWhatTheOrderKeepsAndDeleteClearsTheFOB)
{
    Open();
    ASSERT_TRUE(PickVendor());
    Form->listShipTo->setFocus();
    const QString longLine = QStringLiteral("Gudang Timur Kawasan Industri Jababeka Blok");   // 43 characters
    ASSERT_TRUE(ClerkKeyboard().Text(longLine).Key(Qt::Key_Return).Text(QStringLiteral("Cikarang")).Type(3000));
    EXPECT_EQ(Form->listShipTo->toPlainText(), longLine.left(35) + QStringLiteral("\nCikarang"));
    EXPECT_EQ(Form->Module().Header().ShipTo[0], longLine.left(35));
    EXPECT_EQ(Form->Module().Header().ShipTo[1], QStringLiteral("Cikarang"));
    Form->listShipTo->moveCursor(QTextCursor::End);
    Form->listShipTo->insertPlainText(QStringLiteral("\n3\n4\n5\n6\n7"));
    EXPECT_EQ(Form->listShipTo->document()->blockCount(), 5);
    EXPECT_EQ(Form->listShipTo->toPlainText().split(QLatin1Char('\n')).last(), QStringLiteral("5"));
    EXPECT_EQ(Form->Module().Header().ShipTo[4], QStringLiteral("5"));

    Form->cbFOB->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Pelabuhan")).Type(3000));
    EXPECT_EQ(Form->Module().Header().FOB, QStringLiteral("Pelabuhan"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    EXPECT_TRUE(Form->cbFOB->currentText().isEmpty());
    EXPECT_TRUE(Form->Module().Header().FOB.isEmpty());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100"), Qt::Key_S, Qt::ControlModifier));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Commit();
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select coalesce(FOB, '') || '|' || SHIPTO1 || '|' || SHIPTO2 || '|' || "
                                                        "SHIPTO5 from PO")),
              QStringList{QStringLiteral("|") + longLine.left(35) + QStringLiteral("|Cikarang|5")});
}

} // namespace

namespace {

// The vendor typed by its number, an unknown number refused; the taxes captioned by their
// descriptions; the cash discount typed as an amount; "<New Vendor>" refused while the order has
// items, and on an empty order the vendor page opened whose new vendor lands in the order; the
// closed stamp of a closed order; Previous and Next between stored orders.
TEST_F(PurchaseOrderFormTest, TheHeaderAndFooterShowTheVendorTaxesDiscountAndStamp)
{
    ExecCommit(QStringLiteral("update TAX set TAXDESCRIPTION = 'PPN 10%' where TAXID = 1"));
    Open();
    std::vector<std::pair<QString, TParamData>> pages;
    Form->OpenPage = [&](const QString& page, const QString&, const TParamData& params) { pages.push_back({page, params}); };
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblAddress"))->text(), QStringLiteral("Alamat"));
    EXPECT_EQ(Form->dbVendTaxable->text(), QStringLiteral("Pemasok Kena Pajak"));
    EXPECT_EQ(Form->btnPrevious->text(), QStringLiteral("Sebelu&mnya"));
    EXPECT_EQ(Form->cbVendor->itemText(Form->cbVendor->count() - 1), QStringLiteral("<Pemasok Baru>"));

    // "<New Vendor>" on an empty order opens the vendor page; its reply gives the order the vendor.
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, ADDRESSLINE1, CITY) "
                              "values (30, 'P30', 1, 'UD Baru', 1, 'Jl. Merdeka 7', 'Bandung')"));
    Form->cbVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_End).Type(3000));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].first, QStringLiteral("TShowPage_Vendor"));
    EXPECT_EQ(pages[0].second.CallerMessage, 2049u);
    EXPECT_EQ(Form->Module().Header().VendorID, 0);
    ASSERT_TRUE(PostMessage(Form->Handle(), 2049, 0, 30));
    ASSERT_TRUE(WaitFor([&] {
        QCoreApplication::processEvents();
        return Form->Module().Header().VendorID == 30;
    }));
    EXPECT_EQ(Form->edtVendNo->text(), QStringLiteral("P30"));
    EXPECT_EQ(Form->listVendor->text(), QStringLiteral("Jl. Merdeka 7, Bandung"));
    EXPECT_EQ(Form->VendorCurr->text(), QStringLiteral("IDR"));

    // The number typed: a dollar vendor shows its currency; a number no vendor has is refused.
    AnswerRatePrompts();
    Form->edtVendNo->setFocus();
    Form->edtVendNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P21")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Form->Module().Header().VendorID, DollarVendor);
    EXPECT_EQ(Form->VendorCurr->text(), QStringLiteral("USD"));
    Form->edtVendNo->setFocus();
    Form->edtVendNo->selectAll();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("ZZ9")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_VENDNO.Text() + QStringLiteral("'ZZ9'")}));
    EXPECT_EQ(Form->Module().Header().VendorID, DollarVendor);
    EXPECT_EQ(Form->edtVendNo->text(), QStringLiteral("P21"));
    Form->edtVendNo->setFocus();
    Form->edtVendNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Form->Module().Header().VendorID, Vendor);

    // The tax under its description, the second tax's row hidden without one.
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("100"), Qt::Key_Return));
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblTax"))->text(), QStringLiteral("PPN 10% :"));
    EXPECT_EQ(Form->lblTax->text(), Amount("20"));
    EXPECT_FALSE(Form->lblTax2->isVisible());
    EXPECT_EQ(Form->lblTotal->text(), Amount("220"));
    // The discount as an amount: the tax is taken on what is left.
    Form->dbeDiscount->setFocus();
    Form->dbeDiscount->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("20")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Form->Module().Header().CashDiscount, C("20"));
    EXPECT_EQ(Form->lblTax->text(), Amount("18"));
    EXPECT_EQ(Form->lblTotal->text(), Amount("198"));
    EXPECT_TRUE(Form->lblFooter->text().contains(QStringLiteral("Uang Muka"))) << Form->lblFooter->text().toStdString();

    // With an item on the order the vendor cannot be replaced by a new one.
    Dialogs.Answer(mrOk);
    Form->cbVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_End).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[1], Format(MSG_PI_CHANGE_UNLESS_ITEMS.Text(), {STR_VENDOR.Text()}));
    EXPECT_EQ(pages.size(), 1u);
    EXPECT_EQ(Form->cbVendor->currentData().toInt(), Vendor);

    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select CASHDISCOUNT from PO")), C("20"));
    EXPECT_EQ(Read(QStringLiteral("select TAX1AMOUNT from PO")), C("18"));
    EXPECT_EQ(Read(QStringLiteral("select POAMOUNT from PO")), C("198"));
    const int first = Form->Module().Header().POID;
    EXPECT_FALSE(Form->lblStamp->isVisible());

    // Closed: the stamp says so; the window reads the stored order again.
    Form->cbClosed->click();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Read(QStringLiteral("select CLOSED from PO")), C("1"));
    EXPECT_TRUE(Form->lblStamp->isVisible());
    EXPECT_EQ(Form->lblStamp->text(), QStringLiteral("DITUTUP"));
    ShotOfWindow(Form.get(), "purchase-order-closed");

    // Previous from a new order without vendor drops it and shows the last stored order; Next
    // from the last starts a new one.
    Form.reset();
    Open();
    Form->btnPrevious->click();
    EXPECT_EQ(Form->Module().Header().POID, first);
    EXPECT_EQ(Form->edtVendNo->text(), QStringLiteral("P20"));
    EXPECT_TRUE(Form->lblStamp->isVisible());
    Form->btnNext->click();
    EXPECT_TRUE(Form->Module().IsNewOrder());
    EXPECT_FALSE(Form->lblStamp->isVisible());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("1"));
    EXPECT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}

} // namespace

namespace {

// Goods expected before the order's day refuse the save and store nothing; the same day is
// taken. A quote typed or pasted into the number is dropped; Esc brings the order's number back.
TEST_F(PurchaseOrderFormTest, AnExpectedDateBeforeTheOrderIsRefusedAndTheNumberKeepsNoQuote)
{
    // The number is typed, as a new installation lets its clerks do.
    const testsupport::ScopedPreferences preferences(Db.get(), Tr.get());
    Open();
    ASSERT_TRUE(PickVendor());
    const QString proposed = Form->edtPONo->text();
    Form->edtPONo->setFocus();
    Form->edtPONo->end(false);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("'A")).Type(3000));
    EXPECT_EQ(Form->edtPONo->text(), proposed + QStringLiteral("A"));
    // Pasted: the clipboard's text goes in as the clerk's edit.
    QApplication::clipboard()->setText(QStringLiteral("B'C"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_V, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Form->edtPONo->text(), proposed + QStringLiteral("ABC"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Escape).Type(3000));
    EXPECT_TRUE(Form->isVisible());
    EXPECT_EQ(Form->edtPONo->text(), proposed);

    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100"), Qt::Key_Return));
    const TDateTime day = Form->Module().Header().PODate;
    Form->edtExpected->SetDate(TDateTime(day.Value() - 1));
    const QString dayBefore = Form->edtExpected->text();
    Form->edtExpected->SetDate(day);
    const QString sameDay = Form->edtExpected->text();
    Form->edtExpected->clear();
    Form->edtExpected->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(dayBefore).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(PurchaseDocumentText::EXPECTED_BEFORE_DATE.Text(), {STR_EXP_DATE.Text(), STR_PO_DATE.Text()}));
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("Tanggal Diharapkan harus sama atau setelah Tanggal Pesanan Pembelian"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("0"));
    EXPECT_TRUE(Form->Module().IsNewOrder());
    Form->edtExpected->setFocus();
    Form->edtExpected->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(sameDay).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("1"));
    Commit();
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select PONO from PO")), QStringList{proposed});
}

} // namespace

namespace {

// The order's template captions and shows the header and footer: the number renamed, the FOB,
// the discount and the first tax hidden; the template picked from the list without those rows
// gives the window's own captions and fields back.
TEST_F(PurchaseOrderFormTest, TheHeaderAndFooterAreLaidOutByTheOrdersTemplate)
{
    for (const char* s : {
             "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (61, 6, 'Ringkas', 1)",
             "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (62, 6, 'Lengkap', 0)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (61, 0, 4, 'Nomor Pesanan', 1, 0)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (61, 1, 1, '', 0, 0)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (61, 3, 1, '', 0, 0)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (61, 3, 2, '', 0, 0)",
             "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (61, 3, 5, 'Jumlah Akhir', 1, 0)"})
        Exec(QString::fromLatin1(s));
    Commit();
    Open();
    ASSERT_EQ(Form->Module().Header().TemplateID, 61);
    EXPECT_EQ(Form->cboTemplate->currentText(), QStringLiteral("Ringkas"));
    const auto caption = [&](const char* name) { return Form->findChild<QLabel*>(QString::fromLatin1(name))->text(); };
    EXPECT_EQ(caption("lblPONo"), QStringLiteral("Nomor Pesanan"));
    EXPECT_EQ(caption("lblTotal"), QStringLiteral("Jumlah Akhir"));
    EXPECT_EQ(caption("lblShipVia"), QStringLiteral("Dikirim Melalui"));
    EXPECT_FALSE(Form->cbFOB->isVisible());
    EXPECT_FALSE(Form->dbeDiscount->isVisible());
    EXPECT_FALSE(Form->edtDiscount->isVisible());
    EXPECT_TRUE(Form->edtPONo->isVisible());
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100"), Qt::Key_Return));
    EXPECT_FALSE(Form->lblTax->isVisible());
    ShotOfWindow(Form.get(), "purchase-order-template");

    Form->cboTemplate->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("L")).Type(3000));
    EXPECT_EQ(Form->Module().Header().TemplateID, 62);
    EXPECT_EQ(caption("lblPONo"), QStringLiteral("No. PO"));
    EXPECT_EQ(caption("lblTotal"), QStringLiteral("Total Pesanan"));
    EXPECT_TRUE(Form->cbFOB->isVisible());
    EXPECT_TRUE(Form->dbeDiscount->isVisible());
    EXPECT_TRUE(Form->lblTax->isVisible());
    EXPECT_EQ(Form->lblTax->text(), Amount("10"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select TEMPLATEID from PO")), C("62"));
}

// The vendor of an order stays on it after the vendor was suspended, with its whole address; a
// shipment another clerk adds meanwhile is offered at once.
TEST_F(PurchaseOrderFormTest, TheOrdersListsFollowTheVendorsAndOtherClerksRecords)
{
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("100"), Qt::Key_S,
                         Qt::ControlModifier));
    const int id = Form->Module().Header().POID;
    ExecCommit(QStringLiteral("update PERSONDATA set SUSPENDED = 1, ADDRESSLINE1 = 'Jl. Merdeka 1', ADDRESSLINE2 = '', "
                              "CITY = 'Bandung', STATEPROV = 'Jawa Barat', ZIPCODE = '40111', COUNTRY = 'Indonesia' "
                              "where ID = %1")
                   .arg(Vendor));
    Form.reset();
    Open(id);
    EXPECT_EQ(Form->cbVendor->currentData().toInt(), Vendor);
    EXPECT_EQ(Form->cbVendor->currentText(), QStringLiteral("P20 - CV Pemasok"));
    EXPECT_EQ(Form->listVendor->text(), QStringLiteral("Jl. Merdeka 1, Bandung, Jawa Barat, 40111, Indonesia"));
    ASSERT_TRUE(ListenerReady(Form->Module()));
    ExecOnFile(Company.Path(), QString::fromLatin1(NewShipmentSQL));
    EXPECT_TRUE(WaitFor([&] { return Form->cbShipVia->findData(3) >= 0; }));
    EXPECT_EQ(Form->cbVendor->currentData().toInt(), Vendor) << "kept when the lists are read again";
}

// A new order is shipped to the company's address; a vendor number nobody has is refused naming
// it as a vendor number.
TEST_F(PurchaseOrderFormTest, ANewOrderShipsToTheCompanyAndAnUnknownVendorNumberIsNamed)
{
    ExecCommit(QStringLiteral("update COMPANY set ADDRESSLINE1 = 'Jl. Gatot Subroto 5', ADDRESSLINE2 = null, "
                              "ADDRESSLINE3 = 'Jakarta 12930'"));
    Open();
    EXPECT_EQ(Form->listShipTo->toPlainText(), QStringLiteral("Jl. Gatot Subroto 5\nJakarta 12930"));
    EXPECT_FALSE(Form->Module().IsModified());
    Dialogs.Answer(mrOk);
    Form->edtVendNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("X9")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_VENDNO.Text() + QStringLiteral("'X9'")}));
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("3"), QStringLiteral("100"), Qt::Key_S,
                         Qt::ControlModifier));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO where SHIPTO1 = 'Jl. Gatot Subroto 5' and SHIPTO2 = "
                                  "'Jakarta 12930' and SHIPTO3 is null")),
              1);
}

// A dollar vendor makes the window ask the day's rate, from the currency's card rate; the rate
// given prices the order. A rupiah vendor asks nothing.
TEST_F(PurchaseOrderFormTest, ADollarVendorsRateIsAskedWhenTheVendorIsChosen)
{
    AnswerRatePrompts(QStringLiteral("14500"));
    const QStringList& asked = RatesAsked;
    Open();
    ASSERT_TRUE(PickVendor());
    QTest::qWait(200);
    EXPECT_TRUE(asked.isEmpty()) << "a rupiah vendor";
    Form->edtVendNo->setFocus();
    Form->edtVendNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P21")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 5000));
    EXPECT_EQ(asked[0], QStringLiteral("USD|") + Amount("15000"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Form->Module().Header().Rate == C("14500"); }, 3000));
    EXPECT_EQ(Form->edtRate->text(), Amount("14500"));
    EXPECT_EQ(asked.size(), 1);
}

// A tax is shown under the lines only while the order is taxed by it and it is not 0 or a line
// carries its code: none before the first line, shown for a line of price 0 with the code, none
// once the order is not taxed.
TEST_F(PurchaseOrderFormTest, ATaxIsShownWhileALineCarriesItsCode)
{
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(Form->Module().Header().VendorIsTaxable);
    EXPECT_FALSE(Form->lblTax->isVisible()) << "no line yet";
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("0"), Qt::Key_Return));
    ASSERT_EQ(Form->Module().Header().Tax1Amount, C("0"));
    EXPECT_TRUE(Form->lblTax->isVisible()) << "the line carries the code";
    EXPECT_EQ(Form->lblTax->text(), Amount("0"));
    Form->dbVendTaxable->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_FALSE(Form->Module().Header().VendorIsTaxable);
    EXPECT_FALSE(Form->lblTax->isVisible());
    EXPECT_FALSE(Form->lblTax2->isVisible());
}

} // namespace

namespace {

// The footer's figures take only what they hold: the discount formula digits, the decimal
// separator, '#', '%', '+' and '-'; the discount amount and the rate no sign. A formula of "0"
// is emptied when the clerk enters it; Enter in the number moves on to the next field.
TEST_F(PurchaseOrderFormTest, TheFooterFiguresTakeOnlyTheirCharactersAndEnterLeavesTheNumber)
{
    Open();
    ASSERT_TRUE(PickVendor());
    Form->edtPONo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(3000));
    EXPECT_FALSE(Form->edtPONo->hasFocus());
    EXPECT_TRUE(Form->isVisible());

    struct Case {
        QLineEdit* Edit;
        const char* Typed;
        const char* Kept;
    };
    const QString point(FormatSettings().DecimalSeparator);
    // The rate is open to typing only for a foreign vendor; its filter holds whatever the currency.
    Form->edtRate->setEnabled(true);
    for (const Case& c : {Case{Form->edtDiscount, "a1x0#%+-;", "10#%+-"}, Case{Form->dbeDiscount, "-12+5", "125"},
                          Case{Form->edtRate, "+3-4", "34"}}) {
        c.Edit->clear();
        QTest::keyClicks(c.Edit, QString::fromLatin1(c.Typed));
        EXPECT_EQ(c.Edit->text(), QString::fromLatin1(c.Kept)) << c.Edit->objectName().toStdString();
    }
    Form->edtDiscount->clear();
    QTest::keyClicks(Form->edtDiscount, QStringLiteral("2") + point + QStringLiteral("5"));
    EXPECT_EQ(Form->edtDiscount->text(), QStringLiteral("2") + point + QStringLiteral("5"));

    // An order stored with the formula "0" (as an earlier version kept a missing discount).
    Form->edtDiscount->clear();
    Form->dbeDiscount->clear();
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100"), Qt::Key_Return));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    const int poID = Form->Module().Header().POID;
    ASSERT_GT(poID, 0);
    Form.reset();
    ExecCommit(QStringLiteral("update PO set CASHDISCPC = '0' where POID = %1").arg(poID));
    Open(poID);
    EXPECT_EQ(Form->edtDiscount->text(), QStringLiteral("0"));
    Form->edtDiscount->setFocus();
    EXPECT_TRUE(WaitFor([&] { return Form->edtDiscount->hasFocus(); }, 3000));
    EXPECT_EQ(Form->edtDiscount->text(), QString());
}

// A save refused for the header focuses its field: the vendor combo of an order without
// vendor, the expected date before the order's day. An order without vendor is closed without
// a question; Save & New starts the next order at the vendor number.
TEST_F(PurchaseOrderFormTest, ARefusedSaveFocusesItsFieldAndAnOrderWithoutVendorClosesWithoutAQuestion)
{
    Open();
    Form->edtDescription->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Kertas")).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
    EXPECT_TRUE(WaitFor([&] { return Form->cbVendor->hasFocus(); }, 3000));
    Form->close();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();

    Form.reset();
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100"), Qt::Key_Return));
    const TDateTime day = Form->Module().Header().PODate;
    Form->Module().SetExpected(TDateTime(day.Value() - 1));
    Form->edtDescription->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_TRUE(WaitFor([&] { return Form->edtExpected->hasFocus(); }, 3000));
    Form->Module().SetExpected(day);
    Form->btnNew->click();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("1"));
    EXPECT_TRUE(Form->Module().IsNewOrder());
    EXPECT_TRUE(WaitFor([&] { return Form->edtVendNo->hasFocus(); }, 3000));
}

// The page hands over a memorized order (its MemorizeDetail row) as the window's property and
// then message 2248: the new order takes the memorized lines.
TEST_F(PurchaseOrderFormTest, AMemorizedOrderHandedOverByThePageGivesItsLines)
{
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("B"), QStringLiteral("3"), QStringLiteral("700"), Qt::Key_Return));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    const int poID = Form->Module().Header().POID;
    ASSERT_GT(poID, 0);
    Form.reset();
    const int memorized = TPurchaseOrderSnapshot::Memorize(Q(), poID, QStringLiteral("BULANAN"), QString(), Clerk, true);
    Commit();
    ASSERT_EQ(Rows(QStringLiteral("select ID from MEMORIZEDETAIL where MEMORIZENO = 'BULANAN'")), memorized);

    Open();
    ASSERT_EQ(Form->Module().LineCount(), 0);
    Form->setProperty("MemorizedID", memorized);
    ASSERT_TRUE(PostMessage(Form->Handle(), 2248, 0, 0));
    ASSERT_TRUE(WaitFor([&] { return Form->Module().LineCount() == 1; }, 3000));
    EXPECT_EQ(Form->Module().Line(0).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(Form->Module().Line(0).Quantity, C("3"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColItem)->text(), QStringLiteral("B"));
    EXPECT_EQ(Form->property("MemorizedID").toInt(), 0);
}

} // namespace

namespace {

// The line's item's last prices bought from the vendor open from Ctrl+H and from a double
// click on the unit price; the one picked becomes the line's price and the order's total.
// Page Down and Page Up move one line; Shift+Tab from the first cell goes to the expected date.
// The lines' price and amount show in the order's currency with its symbol; the price is edited
// as the bare number and read back exactly.
TEST_F(PurchaseOrderFormTest, TheLinesPriceAndAmountShowInTheOrdersCurrency)
{
    Exec(QStringLiteral("update CURRENCY set CURRENCYSYMBOL = 'Rp' where CURRENCYID = 1"));
    Commit();
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_EQ(Form->Module().Header().CurrencyID, 1);
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("3100"), Qt::Key_Return));
    ASSERT_EQ(Form->Module().LineCount(), 1);
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColPrice)->text(), QStringLiteral("Rp ") + Amount("3100"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColAmount)->text(), QStringLiteral("Rp ") + Amount("6200"));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColPrice);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Type(3000));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("3100"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_End).Text(QString(FormatSettings().DecimalSeparator) + QStringLiteral("5")).Key(Qt::Key_Return).Type(3000));
    QApplication::processEvents();
    EXPECT_EQ(Form->Module().Line(0).UnitPrice, C("3100.5"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColPrice)->text(), QStringLiteral("Rp ") + Amount("3100.5"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColAmount)->text(), QStringLiteral("Rp ") + Amount("6201"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Read(QStringLiteral("select BRUTOUNITPRICE from PODET where ITEMNO = 'A'")), C("3100.5"));
}

TEST_F(PurchaseOrderFormTest, TheLastPurchasePriceIsPickedAndTheGridKeysMoveAsTheClerkExpects)
{
    SavedInvoice("A", "1", "3100");
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("100"), Qt::Key_Return));
    ASSERT_TRUE(TypeLine(1, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("700"), Qt::Key_Return));
    ASSERT_EQ(Form->Module().LineCount(), 2);
    ASSERT_NE(Form->PurchasePriceHistory1, nullptr);
    EXPECT_EQ(Form->PurchasePriceHistory1->text(), QStringLiteral("Riwayat Harga Beli"));

    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColItem);
    QString caption;
    int offered = -1;
    WhenModalShown<TfrmSalesHistory>(Form.get(), [&](TfrmSalesHistory* d) {
        caption = d->windowTitle();
        offered = d->grdPrice->rowCount();
        d->btnOK->click();
    });
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_H, Qt::ControlModifier).Type(5000));
    ASSERT_TRUE(WaitFor([&] { return offered >= 0; }, 5000));
    EXPECT_EQ(offered, 1);
    EXPECT_TRUE(caption.startsWith(QStringLiteral("Barang :A, Dibeli dari :"))) << caption.toStdString();
    EXPECT_EQ(Form->Module().Line(0).UnitPrice, C("3100"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmPurchaseOrder::ColPrice)->text(), Amount("3100"));

    // B was never bought: its history offers nothing and the price stays.
    offered = -1;
    WhenModalShown<TfrmSalesHistory>(Form.get(), [&](TfrmSalesHistory* d) {
        offered = d->grdPrice->rowCount();
        d->btnOK->click();
    });
    const QRect price = Form->DBGrid1->visualRect(Form->DBGrid1->model()->index(1, TfrmPurchaseOrder::ColPrice));
    QTest::mouseDClick(Form->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, price.center());
    ASSERT_TRUE(WaitFor([&] { return offered >= 0; }, 5000));
    EXPECT_EQ(offered, 0);
    EXPECT_EQ(Form->Module().Line(1).UnitPrice, C("700"));

    QApplication::setActiveWindow(Form.get());
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_PageDown).Type(3000));
    EXPECT_EQ(Form->DBGrid1->currentRow(), 1);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_PageUp).Type(3000));
    EXPECT_EQ(Form->DBGrid1->currentRow(), 0);
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Backtab, Qt::ShiftModifier).Type(3000));
    EXPECT_TRUE(Form->edtExpected->hasFocus());
    // Tab from the item of the empty line under the lines leaves the grid.
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(2, TfrmPurchaseOrder::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    EXPECT_FALSE(Form->DBGrid1->hasFocus());
    EXPECT_EQ(Form->Module().LineCount(), 2);

    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Read(QStringLiteral("select BRUTOUNITPRICE from PODET where ITEMNO = 'A'")), C("3100"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY * BRUTOUNITPRICE) from PODET")), C("6900"));

    // A stored order shows what was received and the closing at the right, under their titles.
    const int poID = Form->Module().Header().POID;
    Form.reset();
    Open(poID);
    const auto title = [this](int column) { return Form->DBGrid1->horizontalHeaderItem(column)->text(); };
    EXPECT_EQ(title(TfrmPurchaseOrder::ColReceived), QStringLiteral("Diterima"));
    EXPECT_EQ(title(TfrmPurchaseOrder::ColClosed), QStringLiteral("Ditutup"));
    EXPECT_EQ(title(TfrmPurchaseOrder::ColDept), QStringLiteral("Dept."));
    EXPECT_FALSE(Form->DBGrid1->isColumnHidden(TfrmPurchaseOrder::ColClosed));
    EXPECT_EQ(Form->DBGrid1->horizontalHeader()->visualIndex(TfrmPurchaseOrder::ColClosed),
              TfrmPurchaseOrder::ColCount - 1);
}

} // namespace

namespace {

// The history of an order opens a purchase invoice only for a clerk who may edit or report
// purchase invoices; without, the clerk is told and nothing opens. An order nothing was made
// from lists nothing.
TEST_F(PurchaseOrderFormTest, TheHistoryOpensAnInvoiceOnlyWithTheRightToIt)
{
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("1000"), Qt::Key_Return));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    const int poID = Form->Module().Header().POID;
    const QString poNo = Form->Module().Header().PONo;
    Form.reset();
    auto* empty = TfrmPOHistory::ShowHistory(Db.get(), poNo, poID, -1, Clerk);
    EXPECT_EQ(empty->DBGrid1->rowCount(), 0);
    empty->close();

    const int invoice = SavedInvoice("A", "2", "1000");
    ExecCommit(QStringLiteral("update APITMDET set POID = %1, POSEQ = 0 where APINVOICEID = %2").arg(poID).arg(invoice));
    ExecCommit(QStringLiteral("update USERS set PURCHASEE = 0, PURCHASER = 0, RECEIVEITEME = 1 where USERID = %1").arg(Clerk));
    auto* history = TfrmPOHistory::ShowHistory(Db.get(), poNo, poID, -1, Clerk);
    ASSERT_EQ(history->DBGrid1->rowCount(), 1);
    int opened = 0;
    history->OpenInvoice = [&](int id, bool) { opened = id; };
    Dialogs.Answer(mrOk);
    history->OpenRow(0);
    EXPECT_EQ(opened, 0);
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], MSG_CANNOT_EDIT.Text());
    history->close();

    ExecCommit(QStringLiteral("update USERS set PURCHASER = 1 where USERID = %1").arg(Clerk));
    history = TfrmPOHistory::ShowHistory(Db.get(), poNo, poID, -1, Clerk);
    history->OpenInvoice = [&](int id, bool) { opened = id; };
    history->OpenRow(0);
    EXPECT_EQ(opened, invoice);
    history->close();

    // The dates show as the preferences say; the window takes the preferred fonts.
    coretest::SettingsSandbox sandbox;
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    reg.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("DateFormat"), QStringLiteral("dd-mm-yyyy"));
    reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("FontLarge"), true);
    reg.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("FontName"), QStringLiteral("Tahoma"));
    history = TfrmPOHistory::ShowHistory(Db.get(), poNo, poID, -1, Clerk);
    ASSERT_EQ(history->DBGrid1->rowCount(), 1);
    const TDateTime invoiceDate(Read(QStringLiteral("select datediff(day from cast('1899-12-30' as date) to INVOICEDATE) "
                                                    "from APINV where APINVOICEID = %1")
                                         .arg(invoice))
                                    .ToDouble());
    EXPECT_EQ(history->DBGrid1->item(0, 0)->text(), FormatDateTime(QStringLiteral("dd-mm-yyyy"), invoiceDate));
    auto* property = history->findChild<TNvFormProperty*>();
    ASSERT_NE(property, nullptr);
    EXPECT_TRUE(property->LargeFont());
    EXPECT_EQ(property->FontName(), QStringLiteral("Tahoma"));
    history->close();
}

} // namespace

// A new installation in English shows the window's own captions, with their access keys; the
// lines' tab counts the lines and tells the current one; the description keeps 2000 characters.
TEST_F(PurchaseOrderFormTest, TheCaptionsTheLinesTabAndTheDescriptionAreTheOrdersOwn)
{
    SaveLanguageSetting(0);
    Open();
    const auto text = [&](const char* name) {
        QWidget* w = Form->findChild<QWidget*>(QString::fromLatin1(name));
        if (auto* l = qobject_cast<QLabel*>(w))
            return l->text();
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            return b->text();
        return QStringLiteral("<no %1>").arg(QString::fromLatin1(name));
    };
    const std::pair<const char*, const char*> captions[] = {
        {"lblVendor", "Ven&dor :"},       {"lblPONo", "P&O No."},          {"lblDate", "PO D&ate"},
        {"lblExpected", "&Expected Date"}, {"lblShipTo", "S&hip To."},     {"lblAddress", "Address :"},
        {"lblTerm", "Ter&m"},             {"lblFOB", "FO&B"},             {"lblShipVia", "Ship &Via"},
        {"lblRate", "Ra&te"},             {"dbVendTaxable", "Vendor is Ta&xable"},
        {"cbInclusiveTax", "Tax Incl&usive"}, {"cbClosed", "Closed"},     {"lblSubTotal", "Sub Total :"},
        {"lblDiscount", "Discount :"},    {"lblFreight", "Est. Freight :"}, {"stFgtAccount", "Freight Account :"},
        {"lblTotal", "Total :"},          {"lblDescription", "Description :"}, {"lblDPAccount", "DP Account"},
        {"lbPurchase", "Purchase Order"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(text(name), QString::fromLatin1(caption)) << name;
    // The two ways to print.
    EXPECT_EQ(Form->findChild<QAction*>(QStringLiteral("popPreview"))->text(), QStringLiteral("Previe&w"));
    EXPECT_EQ(Form->findChild<QAction*>(QStringLiteral("popPrinter"))->text(), QStringLiteral("&Printer"));
    // An access key goes to its field.
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblPONo"))->buddy(), Form->edtPONo);
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblExpected"))->buddy(), Form->edtExpected);

    auto* tabs = Form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("Items"));
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100"), Qt::Key_Return));
    ASSERT_TRUE(TypeLine(1, QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("50"), Qt::Key_Return));
    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColQuantity);
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("#1 | 2 Items"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
    EXPECT_EQ(tabs->tabText(0), QStringLiteral("#2 | 2 Items"));

    // 2001 characters pasted: the description keeps 2000, and so does the order.
    QApplication::clipboard()->setText(QString(2001, QLatin1Char('k')));
    Form->edtDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_V, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Form->edtDescription->text().size(), 2000);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select char_length(DESCRIPTION) from PO")), C("2000"));
}

// Saving and moving keep the action buttons off under the hourglass until they end, also when
// the save is refused; Preview needs the right to create or edit orders, Previous the right to
// view or edit them. A down payment above the order is asked with OK and Cancel.
TEST_F(PurchaseOrderFormTest, LongCommandsTurnTheActionButtonsOffAndTheRightsGovernPreviewAndPrevious)
{
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100"), Qt::Key_Return));
    const std::vector<QWidget*> buttons{Form->btnNext,    Form->btnPrevious, Form->btnSave,
                                        Form->btnNew,     Form->btnPreview,  Form->btnClose,
                                        Form->MakeInvoiceButton.Button};
    for (QWidget* b : buttons)
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    std::vector<bool> during;
    bool hourglass = false;
    Form->Module().OnPlaySound = [&] {
        during.clear();
        for (QWidget* b : buttons)
            during.push_back(b->isEnabled());
        hourglass = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    Form->btnNew->click();
    ASSERT_EQ(during.size(), buttons.size()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_FALSE(during[i]) << buttons[i]->objectName().toStdString();
        EXPECT_TRUE(buttons[i]->isEnabled()) << buttons[i]->objectName().toStdString();
    }
    EXPECT_TRUE(hourglass);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from PO")), C("1"));
    // A save refused (no vendor) gives the buttons and the cursor back.
    Form->edtDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Kertas")).Type(3000));
    Dialogs.Answer(mrOk);
    Form->btnSave->click();
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    for (QWidget* b : buttons)
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The question of a down payment above the order: OK goes on, Cancel stops.
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrCancel);
    EXPECT_TRUE(Form->Module().OnGetContinueOverDP(QStringLiteral("DP")));
    EXPECT_FALSE(Form->Module().OnGetContinueOverDP(QStringLiteral("DP")));
    ASSERT_EQ(Dialogs.Questions().size(), 3u);
    EXPECT_EQ(Dialogs.Questions()[1].buttons, mbOK | mbCancel);

    const int poID = Rows(QStringLiteral("select POID from PO"));
    struct Case {
        int Create, Edit, View;
        bool Preview, Previous;
    };
    for (const Case& c : {Case{0, 0, 1, false, true}, Case{1, 0, 0, true, false}, Case{0, 1, 0, true, true},
                          Case{0, 0, 0, false, false}}) {
        Form.reset();
        ExecCommit(QStringLiteral("update USERS set POC = %1, POE = %2, POV = %3 where USERID = 1")
                       .arg(c.Create)
                       .arg(c.Edit)
                       .arg(c.View));
        Open(poID);
        EXPECT_EQ(Form->btnPreview->isEnabled(), c.Preview) << c.Create << c.Edit << c.View;
        EXPECT_EQ(Form->btnPrevious->isEnabled(), c.Previous) << c.Create << c.Edit << c.View;
        EXPECT_TRUE(Form->btnNext->isEnabled());
    }
}

namespace {

// Typing in the number of a closed order is refused at the first key, with the closed order's
// message, and the number stays the order's own.
TEST_F(PurchaseOrderFormTest, TheNumberOfAClosedOrderRefusesTyping)
{
    // The number is typed, as a new installation lets its clerks do.
    const testsupport::ScopedPreferences preferences(Db.get(), Tr.get());
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("100"), Qt::Key_Return));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    const int poID = Form->Module().Header().POID;
    const QString number = Form->Module().Header().PONo;
    ASSERT_GT(poID, 0);
    Form.reset();
    ExecCommit(QStringLiteral("update PO set CLOSED = 1 where POID = %1").arg(poID));
    Open(poID);
    Form->edtPONo->setFocus();
    Form->edtPONo->end(false);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("9")).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], MSG_PO_EDIT_CLOSED.Text());
    EXPECT_EQ(Form->edtPONo->text(), number);
    EXPECT_EQ(Form->Module().PONumberText, number);
    Form.reset();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO where PONO = '%1' and CLOSED = 1").arg(number)), 1);
}

} // namespace

namespace {

// The vendor's tax boxes show only for a vendor that has a tax: not before a vendor is chosen,
// nor for a vendor without taxes.
TEST_F(PurchaseOrderFormTest, TheTaxBoxesShowOnlyForAVendorWithATax)
{
    Open();
    EXPECT_FALSE(Form->dbVendTaxable->isVisible());
    EXPECT_FALSE(Form->cbInclusiveTax->isVisible());
    ASSERT_TRUE(PickVendor());
    ASSERT_EQ(Form->Module().Header().VendorID, Vendor);
    EXPECT_TRUE(Form->dbVendTaxable->isVisible());
    EXPECT_TRUE(Form->cbInclusiveTax->isVisible());
    Form.reset();
    ExecCommit(QStringLiteral("update PERSONDATA set TAX1ID = null, TAX2ID = null where ID = %1").arg(Vendor));
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_EQ(Form->Module().Header().VendorID, Vendor);
    EXPECT_FALSE(Form->dbVendTaxable->isVisible());
    EXPECT_FALSE(Form->cbInclusiveTax->isVisible());
}

} // namespace

namespace {

// The field before the grid in the window's Tab order.
QWidget* FieldBeforeGrid(QTableWidget* grid)
{
    QWidget* w = grid->previousInFocusChain();
    while (w && w != grid &&
           (!(w->focusPolicy() & Qt::TabFocus) || !w->isVisible() || !w->isEnabled() || grid->isAncestorOf(w)))
        w = w->previousInFocusChain();
    return w == grid ? nullptr : w;
}

// Tab into the grid starts on the first column, Tab out of it goes back to the first line; its
// even rows are coloured. The item and
// department searches of the cells need the order's number: without one Ctrl+Enter and Ctrl+I
// are refused and no search opens; with it the search opens, offering only the items bought
// (kinds 0 and 1).
TEST_F(PurchaseOrderFormTest, EnteringTheGridStartsOnTheFirstColumnAndItsSearchesNeedTheNumber)
{
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1) values ('Y', 'Jasa Angkut', 1, 'LS')"));
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1) values ('Z', 'Rakitan Atap', 2, 'SET')"));
    // Items the search lists: neither suspended nor parents of others.
    ExecCommit(QStringLiteral("update ITEM set SUSPENDED = 0, LFT = 2, RGT = 3 where ITEMNO in ('A', 'B', 'Y', 'Z')"));
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("2"), QStringLiteral("100"), Qt::Key_Return));
    ASSERT_TRUE(TypeLine(1, QStringLiteral("B"), QStringLiteral("1"), QStringLiteral("700"), Qt::Key_Return));
    ASSERT_EQ(Form->Module().LineCount(), 2);

    Form->DBGrid1->setCurrentCell(0, TfrmPurchaseOrder::ColPrice);
    QWidget* before = FieldBeforeGrid(Form->DBGrid1);
    ASSERT_NE(before, nullptr);
    before->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    ASSERT_TRUE(Form->DBGrid1->hasFocus()) << before->objectName().toStdString();
    EXPECT_EQ(Form->DBGrid1->currentRow(), 0);
    EXPECT_EQ(Form->DBGrid1->currentColumn(), int(TfrmPurchaseOrder::ColItem));
    // Leaving it from the empty line under the lines goes back to the first line.
    Form->DBGrid1->setCurrentCell(2, TfrmPurchaseOrder::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    EXPECT_FALSE(Form->DBGrid1->hasFocus());
    EXPECT_EQ(Form->DBGrid1->currentRow(), 0);
    EXPECT_EQ(Form->DBGrid1->currentColumn(), int(TfrmPurchaseOrder::ColItem));

    // The discount cells of the two lines (both empty) are painted in different colours.
    Form->DBGrid1->setCurrentCell(2, TfrmPurchaseOrder::ColItem);
    const QImage shot = Form->DBGrid1->viewport()->grab().toImage();
    const auto paint = [&](int row) {
        const QRect r = Form->DBGrid1->visualRect(Form->DBGrid1->model()->index(row, TfrmPurchaseOrder::ColDiscount));
        return shot.pixelColor(r.center() * shot.devicePixelRatio());
    };
    EXPECT_NE(paint(0), paint(1));

    // No number: both commands refused, nothing opens, no line is added.
    bool searched = false;
    QStringList offered;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* s = qobject_cast<TfrmItemSearch*>(QApplication::activeModalWidget());
        if (!s || searched)
            return;
        searched = true;
        for (const char* item : {"A", "B", "Y", "Z"})
            if (s->qryItem.Locate(QStringLiteral("ITEMNO"), Variant(QString::fromLatin1(item)), 0))
                offered << QString::fromLatin1(item);
        s->reject();
    });
    watcher.start(20);
    // (The company lets no clerk type the number: it is emptied as if.)
    Form->edtPONo->clear();
    const QString refusal = Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_PO_NO.Text()});
    for (int key : {int(Qt::Key_Return), int(Qt::Key_I)}) {
        QApplication::setActiveWindow(Form.get());
        Form->DBGrid1->setFocus();
        Form->DBGrid1->setCurrentCell(2, TfrmPurchaseOrder::ColItem);
        const qsizetype shown = Dialogs.Messages().size();
        Dialogs.Answer(mrOk);
        ASSERT_TRUE(ClerkKeyboard().Key(key, Qt::ControlModifier).Type(3000));
        ASSERT_TRUE(WaitFor([&] { return Dialogs.Messages().size() > shown; }, 3000)) << key;
        EXPECT_EQ(Dialogs.Messages().back(), refusal);
        QTest::qWait(100);
        EXPECT_FALSE(searched);
        EXPECT_EQ(Form->Module().LineCount(), 2);
    }

    // With a number the item search opens.
    QApplication::setActiveWindow(Form.get());
    Form->edtPONo->setText(QStringLiteral("PO-77"));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(2, TfrmPurchaseOrder::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Then([] {}).Type(3000));
    ASSERT_TRUE(WaitFor([&] { return searched; }, 5000));
    EXPECT_EQ(offered, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("Y")}));
    watcher.stop();
}

// The closing tick: a click (or Space) closes or reopens a line not fully received and leaves a
// fully received one as it is; a double click closes or reopens any line, the order refusing to
// reopen a fully received one. Refused edits name what may not change: of a received line, its
// item, unit, the quantity and the closing once all came in; of a line of an order closed
// meanwhile, its item number, quantity and unit; a closed line of a closed order says the order
// is closed.
TEST_F(PurchaseOrderFormTest, TheClosingTickFollowsTheClicksAndRefusalsNameWhatMayNotChange)
{
    Open();
    ASSERT_TRUE(PickVendor());
    ASSERT_TRUE(TypeLine(0, QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("500"), Qt::Key_Return));
    ASSERT_TRUE(TypeLine(1, QStringLiteral("B"), QStringLiteral("2"), QStringLiteral("100"), Qt::Key_Return));
    ASSERT_TRUE(TypeLine(2, QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("500"), Qt::Key_Return));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    const int id = Form->Module().Header().POID;
    ASSERT_GT(id, 0);
    Form.reset();
    ExecCommit(QStringLiteral("update PODET set QTYRECV = 4, CLOSED = 1 where POID = %1 and SEQ = "
                              "(select min(SEQ) from PODET where POID = %1)").arg(id));
    ExecCommit(QStringLiteral("update PODET set QTYRECV = 1 where POID = %1 and ITEMNO = 'B'").arg(id));
    Open(id);
    ASSERT_EQ(Form->Module().LineCount(), 3);
    ASSERT_EQ(Form->Module().Line(0).QtyRecv, C("4"));
    QTableWidget* grid = Form->DBGrid1;
    const auto cell = [grid](int row, int column) {
        return grid->visualRect(grid->model()->index(row, column)).center();
    };
    const auto ticked = [grid](int row) { return grid->item(row, TfrmPurchaseOrder::ColClosed)->checkState() == Qt::Checked; };
    grid->setFocus();

    // The fully received line: a click leaves it closed without a word.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell(0, TfrmPurchaseOrder::ColClosed));
    QTest::qWait(100);
    EXPECT_TRUE(Form->Module().Line(0).Closed);
    EXPECT_TRUE(ticked(0));
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
    // A double click tries to reopen it: refused.
    Dialogs.Answer(mrOk);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell(0, TfrmPurchaseOrder::ColClosed));
    ASSERT_TRUE(WaitFor([&] { return !Dialogs.Messages().isEmpty(); }, 3000));
    EXPECT_EQ(Dialogs.Messages().back(), QStringLiteral("status tutup tidak dapat diubah, barang ini sudah diterima"));
    EXPECT_TRUE(Form->Module().Line(0).Closed);
    EXPECT_TRUE(ticked(0));

    // The line partly received: a click anywhere in the cell closes it, Space reopens it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell(1, TfrmPurchaseOrder::ColClosed));
    ASSERT_TRUE(WaitFor([&] { return Form->Module().Line(1).Closed; }, 3000));
    EXPECT_TRUE(ticked(1));
    grid->setCurrentCell(1, TfrmPurchaseOrder::ColClosed);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    EXPECT_FALSE(Form->Module().Line(1).Closed);
    EXPECT_FALSE(ticked(1));

    // The quantity of the fully received line stays.
    qsizetype shown = Dialogs.Messages().size();
    Dialogs.Answer(mrOk);
    grid->setCurrentCell(0, TfrmPurchaseOrder::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("5")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), shown + 1);
    EXPECT_EQ(Dialogs.Messages().back(), QStringLiteral("kuantitas tidak dapat diubah, barang ini sudah diterima"));
    EXPECT_EQ(Form->Module().Line(0).Quantity, C("4"));

    // Closing the two open lines closes the order; its lines then keep their item and quantity.
    QApplication::setActiveWindow(Form.get());
    grid->setFocus();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell(1, TfrmPurchaseOrder::ColClosed));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell(2, TfrmPurchaseOrder::ColClosed));
    ASSERT_TRUE(WaitFor([&] { return Form->Module().Header().Closed; }, 3000));
    EXPECT_TRUE(Form->cbClosed->isChecked());
    const struct {
        int row, column;
        const char* typed;
        const char* refusal;
    } refused[] = {
        {2, TfrmPurchaseOrder::ColQuantity, "3", "kuantitas tidak dapat diubah, barang ini sudah ditutup"},
        {2, TfrmPurchaseOrder::ColItem, "B", "No. Barang : tidak dapat diubah, barang ini sudah ditutup"},
        {1, TfrmPurchaseOrder::ColItem, "A", "'B' tidak dapat diubah, barang ini sudah diterima"},
        {1, TfrmPurchaseOrder::ColDescription, "x",
         "Baris yang sudah ditutup ini tidak dapat diubah\rkarena PO ini sudah ditutup"},
    };
    for (const auto& r : refused) {
        QApplication::setActiveWindow(Form.get());
        grid->setFocus();
        grid->setCurrentCell(r.row, r.column);
        shown = Dialogs.Messages().size();
        Dialogs.Answer(mrOk);
        ASSERT_TRUE(ClerkKeyboard().Text(QString::fromLatin1(r.typed)).Key(Qt::Key_Tab).Type(3000));
        ASSERT_EQ(Dialogs.Messages().size(), shown + 1) << r.typed;
        EXPECT_EQ(Dialogs.Messages().back(), QString::fromLatin1(r.refusal));
    }
    EXPECT_EQ(Form->Module().Line(2).Quantity, C("1"));
    EXPECT_EQ(Form->Module().Line(2).ItemNo, QStringLiteral("A"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PODET where POID = %1 and CLOSED = 1").arg(id)), 3);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from PO where POID = %1 and CLOSED = 1").arg(id)), 1);
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from PODET where POID = %1").arg(id)), C("7"));
}

} // namespace
