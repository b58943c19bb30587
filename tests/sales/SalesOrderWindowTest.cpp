// The shown sales order window (Indonesian installation): an order is stored only with its
// customer and a number, each refusal told with the field it wants and the focus on it; the Print
// button sends the order to the printer, offered only to a clerk who may create or change orders;
// the tax lines are captioned with the taxes' descriptions. Its lines: Page Up and Page Down move
// a line, Shift+Tab from the first cell goes to the FOB, tabbing into an order without lines opens
// the first cell's editor, "New" is Ctrl+Insert, and no line of a closed order is deleted.

#include "SalesWindowsFixture.h"
#include "support/ScopedPreferences.h"

#include <QtGui/QContextMenuEvent>

namespace {

using saleswindowstest::SalesWindowsTest;

class SalesOrderWindowTest : public SalesWindowsTest {
protected:
    TfrmSalesOrder* OpenOrder(int userID = 1, int soID = -1)
    {
        return Show(std::make_unique<TfrmSalesOrder>(nullptr, Db.get(), userID, soID));
    }
};

TEST_F(SalesOrderWindowTest, AnOrderIsStoredOnlyWithItsCustomerAndANumber)
{
    // The number is typed, as a new installation lets its clerks do.
    const testsupport::ScopedPreferences preferences(Db.get(), Tr.get());
    struct Case {
        const char* Name;
        QString Message;
        std::function<QWidget*(TfrmSalesOrder*)> Empty;   // empties the field; the field
    };
    const Case cases[] = {
        // (a customer stays while the order has lines: only a description is typed)
        {"no customer", QStringLiteral("Isian Pelanggan harus diisi"),
         [](TfrmSalesOrder* f) {
             f->edtDescription->setFocus();
             EXPECT_TRUE(ClerkKeyboard().Text(QStringLiteral("pesanan lisan")).Key(Qt::Key_Tab).Type(3000));
             EXPECT_EQ(f->Module().Header().CustomerID, 0);
             return static_cast<QWidget*>(f->cboCustomer);
         }},
        {"no number", QStringLiteral("Isian No. SO harus diisi"),
         [](TfrmSalesOrder* f) {
             f->edtNumber->setFocus();
             EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Key(Qt::Key_Backspace).Key(Qt::Key_Tab).Type(3000));
             return static_cast<QWidget*>(f->edtNumber);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Dialogs.Restart();
        TfrmSalesOrder* f = OpenOrder();
        if (c.Message.contains(QLatin1String("SO"))) {
            ASSERT_TRUE(PickCustomer(f));
            ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
            ASSERT_EQ(f->Module().LineCount(), 1);
        }
        QWidget* field = c.Empty(f);
        Dialogs.Answer(mrOk);
        f->DBGrid1->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        EXPECT_EQ(Dialogs.Messages(), QStringList{c.Message});
        EXPECT_TRUE(f->Module().IsNewDocument());
        EXPECT_TRUE(field->hasFocus());
        EXPECT_EQ(Read(QStringLiteral("select count(*) from SO where DESCRIPTION = 'pesanan lisan' or exists (select 1 from "
                                      "SODET d where d.SOID = SO.SOID)")),
                  C("0"));
        Form.reset();
    }
}

TEST_F(SalesOrderWindowTest, ThePrintButtonSendsTheOrderToThePrinterForAClerkWhoMayChangeOrders)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Commit();
    int prints = 0;
    SetInventoryPrinterStandIn([&](TfrxReport&) { ++prints; });
    const std::unique_ptr<void, void (*)(void*)> printerBack(&prints, [](void*) { SetInventoryPrinterStandIn({}); });
    TfrmSalesOrder* f = OpenOrder();
    ASSERT_TRUE(f->buttonPrint);
    EXPECT_EQ(f->buttonPrint->text(), QStringLiteral("&Cetak"));
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    QTest::mouseClick(f->buttonPrint, Qt::LeftButton);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(prints, 1);
    EXPECT_FALSE(f->Module().IsNewDocument());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SO")), C("1"));
    auto* printer = f->findChild<QAction*>(QStringLiteral("popPrinter"));
    ASSERT_TRUE(printer);
    EXPECT_TRUE(printer->isChecked());
    EXPECT_TRUE(f->PriviewButton->isEnabled());
    Form.reset();

    // A clerk who may only look at orders prints none of them.
    const int soID = static_cast<int>(Read(QStringLiteral("select max(SOID) from SO")).Trunc());
    AddUser(2, QStringLiteral("VIEWER"), 2);
    Exec(QStringLiteral("update USERS set SOV = 1 where USERID = 2"));
    Commit();
    TfrmSalesOrder* viewer = OpenOrder(2, soID);
    EXPECT_FALSE(viewer->PriviewButton->isEnabled());
    EXPECT_FALSE(viewer->buttonPrint->isEnabled());
}

TEST_F(SalesOrderWindowTest, TheTaxLinesAreCaptionedWithTheTaxesDescriptions)
{
    Exec(QStringLiteral("update TAX set TAXDESCRIPTION = 'Pajak Pertambahan Nilai' where TAXID = 1"));
    Commit();
    TfrmSalesOrder* f = OpenOrder();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_EQ(f->Module().Header().Tax1ID, 1);
    EXPECT_EQ(f->lblTax1->text(), QStringLiteral("Pajak Pertambahan Nilai :"));
    EXPECT_FALSE(f->lblTax1Amount->text().isEmpty());
}

// The order's labels in its own words, in English and in the Indonesian installation, and the
// "Proceeded By" command of its lines in the window's language.
TEST_F(SalesOrderWindowTest, TheOrdersLabelsAndCommandsSpeakTheWindowsLanguage)
{
    const struct {
        const char* Name;
        const char* English;
        const char* Indonesian;
    } captions[] = {
        {"lblNumber", "SO No.", "No. &Pesanan"},          {"lblDate", "SO &Date", "T&gl. Pesanan"},
        {"lblShipDate", "S&hip Date", "Tgl. Ki&rim"},       {"lblTerms", "Ter&ms", "S&yarat"},
        {"lblShipVia", "Ship &Via", "Dikirim Me&lalui"},    {"lblFOB", "&FOB", "F&OB"},
        {"lblPONo", "&PO No.", "&No. PO"},                  {"lblSubTotal", "Sub Total:", "Subtotal:"},
        {"lblDiscount", "Disco&unt:", "Dis&kon:"},          {"lblFreight", "Estimated Freight:", "Perkiraan Ongkos Angkut:"},
        {"lblTotal", "Total:", "Total:"},                   {"lblDescription", "Desc&ription", "K&eterangan"},
    };
    for (const int language : {0, 1}) {
        SCOPED_TRACE(language);
        SaveLanguageSetting(language);
        Messages.LoadLanguage();
        TfrmSalesOrder* f = OpenOrder();
        for (const auto& c : captions) {
            const QLabel* label = f->findChild<QLabel*>(QString::fromLatin1(c.Name));
            ASSERT_NE(label, nullptr) << c.Name;
            EXPECT_EQ(label->text(), QString::fromLatin1(language == 0 ? c.English : c.Indonesian)) << c.Name;
        }
        EXPECT_EQ(f->mnuProceededBy->text(), language == 0 ? QStringLiteral("Proceeded &By") : QStringLiteral("&Diproses Oleh"));
        Form.reset();
    }
}

TEST_F(SalesOrderWindowTest, TabbingIntoAnOrderWithoutLinesOpensTheItemCell)
{
    TfrmSalesOrder* f = OpenOrder();
    ASSERT_TRUE(PickCustomer(f));
    // Tabbing into the order's empty lines opens the item cell's editor.
    f->memoShiptoAddress->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    QTest::qWait(50);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor && f->DBGrid1->isAncestorOf(editor) && qobject_cast<QLineEdit*>(editor));
    EXPECT_EQ(f->DBGrid1->currentColumn(), int(TfrmSalesEntry::ColItem));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(f->Module().LineCount(), 1);
}

TEST_F(SalesOrderWindowTest, TheLinesKeysOfAnOrderWithLines)
{
    TfrmSalesOrder* f = OpenOrder();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 1, TfrmSalesEntry::ColItem, QStringLiteral("B")));
    ASSERT_EQ(f->Module().LineCount(), 2);

    // Page Down and Page Up move one line, in the same column.
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_PageDown).Type(3000));
    EXPECT_EQ(f->DBGrid1->currentRow(), 1);
    f->DBGrid1->setCurrentCell(1, TfrmSalesEntry::ColQuantity);
    EXPECT_EQ(f->DBGrid1->currentColumn(), int(TfrmSalesEntry::ColQuantity));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_PageUp).Type(3000));
    EXPECT_EQ(f->DBGrid1->currentRow(), 0);
    EXPECT_EQ(f->Module().LineCount(), 2);

    // Shift+Tab from the first cell of the first line goes to the FOB.
    ASSERT_TRUE(f->cboFOB->isVisible());
    f->DBGrid1->setCurrentCell(0, f->DBGrid1->horizontalHeader()->logicalIndex(0));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Backtab, Qt::ShiftModifier).Type(3000));
    EXPECT_TRUE(f->cboFOB->hasFocus());

    // "New" is Ctrl+Insert: the item search for a new line.
    EXPECT_EQ(f->mnuNew->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    bool searched = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* search = qobject_cast<TfrmItemSearch*>(w); search && search->isVisible()) {
                searched = true;
                search->reject();
            }
    });
    watcher.start(50);
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Insert, Qt::ControlModifier).Type(5000));
    QTest::qWait(100);
    watcher.stop();
    EXPECT_TRUE(searched);
    EXPECT_EQ(f->Module().LineCount(), 2);

    // A closed order keeps its lines.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(f->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    QTest::mouseClick(f->chkClosed, Qt::LeftButton);
    ASSERT_TRUE(f->Module().Header().Closed) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Dialogs.Restart();
    Dialogs.Answer(mrYes);   // the line is to go
    Dialogs.Answer(mrOk);
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(1, TfrmSalesEntry::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Dialogs.Messages().isEmpty());
    EXPECT_EQ(Dialogs.Messages().last(), QStringLiteral("Barang Ini tidak dapat dihapus"));
    EXPECT_EQ(f->Module().LineCount(), 2);
}

// The item search of a line nothing was shipped of (Ctrl+Enter on its item) gives it another item;
// the clerk goes on right of the item.
TEST_F(SalesOrderWindowTest, TheItemSearchOfAnUnshippedLineChangesItsItem)
{
    TfrmSalesOrder* f = OpenOrder();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_EQ(f->Module().LineCount(), 1);
    testsupport::ItemSearchClerk search(QStringLiteral("Pasir"), true);
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Type(8000));
    search.Stop();
    EXPECT_TRUE(search.Searched);
    ASSERT_EQ(f->Module().LineCount(), 1);
    EXPECT_EQ(f->Module().Line(0).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(f->DBGrid1->currentColumn(), int(TfrmSalesEntry::ColDescription));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}

// The quotation window as the order's: stored only with its customer and a number, printing
// offered to a clerk who may create or change quotations, tax lines under their descriptions.
TEST_F(SalesOrderWindowTest, AQuotationIsStoredOnlyWithItsCustomerAndANumberAndPrintedByItsClerks)
{
    // The number is typed, as a new installation lets its clerks do.
    const testsupport::ScopedPreferences preferences(Db.get(), Tr.get());
    const auto open = [this](int userID) { return Show(std::make_unique<TfrmQuotation>(nullptr, Db.get(), userID, -1)); };
    {
        TfrmQuotation* f = open(1);
        f->edtDescription->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("penawaran lisan")).Key(Qt::Key_Tab).Type(3000));
        Dialogs.Answer(mrOk);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("Isian Pelanggan harus diisi")});
        EXPECT_TRUE(f->cboCustomer->hasFocus());
        EXPECT_TRUE(f->Module().IsNewDocument());
        Form.reset();
    }
    Exec(QStringLiteral("update TAX set TAXDESCRIPTION = 'Pajak Pertambahan Nilai' where TAXID = 1"));
    Commit();
    {
        Dialogs.Restart();
        TfrmQuotation* f = open(1);
        EXPECT_TRUE(f->PriviewButton->isEnabled());
        ASSERT_TRUE(PickCustomer(f));
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
        EXPECT_EQ(f->lblTax1->text(), QStringLiteral("Pajak Pertambahan Nilai :"));
        f->edtNumber->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Key(Qt::Key_Backspace).Key(Qt::Key_Tab).Type(3000));
        Dialogs.Answer(mrOk);
        f->DBGrid1->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("Isian Penawaran harus diisi")});
        EXPECT_TRUE(f->edtNumber->hasFocus());
        EXPECT_TRUE(f->Module().IsNewDocument());
        EXPECT_EQ(Read(QStringLiteral("select count(*) from QUOTATIONDET")), C("0"));
        Form.reset();
    }
    AddUser(2, QStringLiteral("VIEWER"), 2);
    Exec(QStringLiteral("update USERS set QUOTATIONV = 1 where USERID = 2"));
    Commit();
    // A clerk who may only look at quotations is refused a new one before anything is shown.
    EXPECT_TRUE(MessageOf([&] { open(2); }).startsWith(ProjectResourceString::MSG_CANNOT_INSERT.Text()));
}

// The quotation's "New Item" is offered on a stored line with its item, where the order's is not.
TEST_F(SalesOrderWindowTest, TheQuotationOffersNewItemOnEveryLine)
{
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "order" : "quotation");
        TfrmSalesEntry* f = OpenOrderOrQuotation(kind);
        ASSERT_TRUE(f);
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A"), Qt::Key_S, Qt::ControlModifier));
        ASSERT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColQuantity);
        bool shown = false, offered = false;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()); menu && !shown) {
                shown = true;
                offered = f->mnuNewItem->isEnabled();
                menu->close();
            }
        });
        watcher.start(30);
        const QPoint at = f->DBGrid1->visualItemRect(f->DBGrid1->item(0, TfrmSalesEntry::ColQuantity)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, f->DBGrid1->viewport()->mapToGlobal(at));
        QApplication::sendEvent(f->DBGrid1->viewport(), &event);
        QTest::qWait(50);
        watcher.stop();
        EXPECT_TRUE(shown);
        EXPECT_EQ(offered, kind == 1);
        Form.reset();
    }
}

} // namespace
