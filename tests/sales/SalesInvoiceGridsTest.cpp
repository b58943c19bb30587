// The two grids of the shown invoice window as the clerk keys them (Indonesian installation): the
// down payments used (their menu, Enter and Page Down), tabbing into and out of the lines, the
// price history's caption, and an invoice filled from other documents elsewhere, whose lines take
// no typing, a delivered line offering no warehouse search but its unit pick list; the print
// menu's VAT invoices and the Select button with a cell still being typed.

#include "SalesWindowsFixture.h"

#include "ui/SalesHistoryForm.h"
#include "support/ItemSearchClerk.h"

#include <QtGui/QContextMenuEvent>

namespace {

using saleswindowstest::SalesWindowsTest;

class SalesInvoiceGridsTest : public SalesWindowsTest {
protected:
    // The menu a right click on the grid opens: each action it shows runs through run, then the
    // menu closes.
    static void RightClick(QTableWidget* grid, int row, int column, const std::function<void(QMenu*)>& run)
    {
        QTimer watcher;
        bool seen = false;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu || seen)
                return;
            seen = true;
            run(menu);
            menu->close();
        });
        watcher.start(30);
        const QPoint at = grid->visualItemRect(grid->item(row, column)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &event);
        QTest::qWait(50);
        EXPECT_TRUE(seen);
    }
};

TEST_F(SalesInvoiceGridsTest, TheDownPaymentsUsedTakeTheirMenuEnterAndPageDown)
{
    const int dpID = MakeDownPaymentInvoice().InvoiceID;
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    f->Module().UseDPInvoices({dpID});
    f->ShowDocument();
    ASSERT_EQ(f->dbgDPUsed->rowCount(), 1);

    // Enter goes on to the next column of the row.
    f->PageControl1->setCurrentWidget(f->dbgDPUsed);
    f->dbgDPUsed->setFocus();
    f->dbgDPUsed->setCurrentCell(0, TfrmARInvoice::DPDescription);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(f->dbgDPUsed->currentColumn(), int(TfrmARInvoice::DPTax));
    // Page Down goes on to a new line of items, on their own page.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_PageDown).Type(3000));
    EXPECT_EQ(f->PageControl1->currentWidget(), f->DBGrid1);
    EXPECT_TRUE(f->DBGrid1->hasFocus());
    EXPECT_EQ(f->DBGrid1->currentRow(), 1);
    EXPECT_EQ(f->DBGrid1->currentColumn(), int(TfrmSalesEntry::ColItem));
    // Left, the down payments keep their first column selected.
    f->PageControl1->setCurrentWidget(f->dbgDPUsed);
    f->dbgDPUsed->setFocus();
    f->dbgDPUsed->setCurrentCell(0, TfrmARInvoice::DPTotal);
    f->edtDescription->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(f->dbgDPUsed->currentColumn(), int(TfrmARInvoice::DPDescription));
    // Page Down from the header goes to the first line of items, whichever page shows.
    f->PageControl1->setCurrentWidget(f->dbgDPUsed);
    f->edtNumber->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_PageDown).Type(3000));
    EXPECT_EQ(f->PageControl1->currentWidget(), f->DBGrid1);
    EXPECT_TRUE(f->DBGrid1->hasFocus());
    EXPECT_EQ(f->DBGrid1->currentRow(), 0);

    // The rows' own menu deletes the row the clerk clicked.
    f->PageControl1->setCurrentWidget(f->dbgDPUsed);
    f->dbgDPUsed->setFocus();
    f->dbgDPUsed->setCurrentCell(0, TfrmARInvoice::DPDescription);
    QStringList shown;
    RightClick(f->dbgDPUsed, 0, TfrmARInvoice::DPDescription, [&](QMenu* menu) {
        for (QAction* a : menu->actions()) {
            shown << a->text() + QLatin1Char('|') + a->shortcut().toString();
            if (a->objectName() == QLatin1String("mnuDeleteDP"))
                a->trigger();
        }
    });
    EXPECT_EQ(shown, QStringList{QStringLiteral("&Hapus|Ctrl+Del")});
    EXPECT_EQ(f->Module().DPUseCount(), 0);
    EXPECT_EQ(f->dbgDPUsed->rowCount(), 0);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}

// The lines' price and amount of an order, a quotation and an invoice show in the document's
// currency with its symbol, as do the invoice's down payments used; a price is edited as the bare
// number and read back exactly.
TEST_F(SalesInvoiceGridsTest, ThePricesAndAmountsShowInTheDocumentsCurrency)
{
    Exec(QStringLiteral("update CURRENCY set CURRENCYSYMBOL = 'Rp' where CURRENCYID = 1"));
    Commit();
    const int dpID = MakeDownPaymentInvoice().InvoiceID;
    const auto shown = [this](const char* v) -> QString { return QStringLiteral("Rp ") + Amount(v); };
    const QString point(FormatSettings().DecimalSeparator);
    const struct {
        const char* Window;
        std::function<TfrmSalesEntry*()> Open;
        std::function<Currency(int line)> Price;
    } windows[] = {
        {"sales order", [this] { return OpenOrderOrQuotation(0); },
         [this](int l) { return static_cast<TfrmSalesOrder*>(Form.get())->Module().Line(l).UnitPrice; }},
        {"quotation", [this] { return OpenOrderOrQuotation(1); },
         [this](int l) { return static_cast<TfrmQuotation*>(Form.get())->Module().Line(l).UnitPrice; }},
        {"sales invoice",
         [this]() -> TfrmSalesEntry* {
             TfrmARInvoice* f = OpenInvoice();
             return PickCustomer(f) ? f : nullptr;
         },
         [this](int l) { return static_cast<TfrmARInvoice*>(Form.get())->Module().Line(l).BrutoUnitPrice; }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.Window);
        Dialogs.Restart();
        TfrmSalesEntry* f = w.Open();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
        ASSERT_EQ(w.Price(0), C("5000"));
        EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColPrice), shown("5000"));
        EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColAmount), shown("5000"));
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColPrice);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Type(3000));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), QStringLiteral("5000"));
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_End).Text(point + QStringLiteral("5")).Key(Qt::Key_Return).Type(3000));
        QApplication::processEvents();
        EXPECT_EQ(w.Price(0), C("5000.5"));
        EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColPrice), shown("5000.5"));
        EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColAmount), shown("5000.5"));
        if (auto* invoice = dynamic_cast<TfrmARInvoice*>(f)) {
            invoice->Module().UseDPInvoices({dpID});
            invoice->ShowDocument();
            ASSERT_EQ(invoice->dbgDPUsed->rowCount(), 1);
            EXPECT_EQ(invoice->dbgDPUsed->item(0, TfrmARInvoice::DPTotal)->text(), shown("550"));
            invoice->PageControl1->setCurrentWidget(invoice->dbgDPUsed);
            invoice->dbgDPUsed->setFocus();
            invoice->dbgDPUsed->setCurrentCell(0, TfrmARInvoice::DPTotal);
            ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Type(3000));
            editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
            ASSERT_NE(editor, nullptr);
            EXPECT_EQ(editor->text(), QStringLiteral("550"));
            ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_End).Key(Qt::Key_Backspace).Key(Qt::Key_Backspace).Text(QStringLiteral("00")).Key(Qt::Key_Return).Type(3000));
            QTest::qWait(50);
            EXPECT_EQ(invoice->Module().DPUse(0).BrutoUnitPrice, C("500"));
            EXPECT_EQ(invoice->dbgDPUsed->item(0, TfrmARInvoice::DPTotal)->text(), shown("500"));
        }
        EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        Form.reset();
    }
}

// Tab into the lines starts at their first column; tabbing out of the new line leaves the first
// line and column selected.
TEST_F(SalesInvoiceGridsTest, TabbingIntoAndOutOfTheLinesStartsAtTheFirstCell)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 1, TfrmSalesEntry::ColItem, QStringLiteral("B")));
    ASSERT_EQ(f->Module().LineCount(), 2);
    f->DBGrid1->setCurrentCell(1, TfrmSalesEntry::ColPrice);
    f->memoShiptoAddress->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    ASSERT_TRUE(f->DBGrid1->hasFocus());
    EXPECT_EQ(f->DBGrid1->currentRow(), 1);
    EXPECT_EQ(f->DBGrid1->currentColumn(), int(TfrmSalesEntry::ColItem));
    f->DBGrid1->setCurrentCell(2, TfrmSalesEntry::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    EXPECT_TRUE(f->edtDescription->hasFocus());
    EXPECT_EQ(f->DBGrid1->currentRow(), 0);
    EXPECT_EQ(f->DBGrid1->currentColumn(), int(TfrmSalesEntry::ColItem));
}

// The price history names the invoice's first bill-to line as the buyer.
TEST_F(SalesInvoiceGridsTest, ThePriceHistoryNamesTheBillToLine)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    f->Module().SetBillTo(0, QStringLiteral("Toko Cabang Timur"));
    QString title;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* history = qobject_cast<TfrmSalesHistory*>(QApplication::activeModalWidget())) {
            title = history->windowTitle();
            history->reject();
        }
    });
    watcher.start(50);
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_H, Qt::ControlModifier).Type(5000));
    QTest::qWait(100);
    watcher.stop();
    EXPECT_EQ(title, QStringLiteral("Barang :A, Dijual ke :Toko Cabang Timur"));
}

// An invoice whose lines were filled from other documents elsewhere: a key typed into a line and
// "New" (Ctrl+I) are refused with the message, and the line stays as it was.
TEST_F(SalesInvoiceGridsTest, AnInvoiceFilledElsewhereRefusesTypingAndNewLines)
{
    int id = 0;
    {
        TdmARInvoice m(nullptr, false, 1, nullptr, Db.get());
        m.ConnectDatabase();
        m.OpenInvoice(-1);
        m.SetCustomerID(Customer);
        m.AppendLine(QStringLiteral("A"));
        m.SaveAndCommit();
        id = m.Header().ARInvoiceID;
    }
    Exec(QStringLiteral("update ARINV set GETFROMOTHER = 1 where ARINVOICEID = %1").arg(id));
    Commit();
    TfrmARInvoice* f = OpenInvoice(id);
    ASSERT_EQ(f->Module().LineCount(), 1);
    bool searched = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<TfrmItemSearch*>(w); s && s->isVisible()) {
                searched = true;
                s->reject();
            }
    });
    watcher.start(50);
    const QString refused = QStringLiteral("Faktur Ini Tidak Dapat Diubah");
    struct Case {
        const char* Name;
        int Column;
        int Key;
        Qt::KeyboardModifiers Mods;
        QString Text;
    };
    const Case cases[] = {
        {"a digit in the quantity", TfrmSalesEntry::ColQuantity, Qt::Key_5, Qt::NoModifier, QStringLiteral("5")},
        {"a letter in the description", TfrmSalesEntry::ColDescription, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")},
        {"New", TfrmSalesEntry::ColItem, Qt::Key_I, Qt::ControlModifier, QString()},
    };
    for (const Case& c : cases) {
        Dialogs.Restart();
        Dialogs.Answer(mrOk);
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, c.Column);
        ClerkKeyboard keys;
        if (!c.Text.isEmpty())
            keys.Text(c.Text);
        else
            keys.Key(c.Key, c.Mods);
        ASSERT_TRUE(keys.Type(5000)) << c.Name;
        EXPECT_EQ(Dialogs.Messages(), QStringList{refused}) << c.Name;
        EXPECT_EQ(f->Module().Line(0).Quantity, C("1")) << c.Name;
        EXPECT_EQ(f->Module().LineCount(), 1) << c.Name;
    }
    watcher.stop();
    EXPECT_FALSE(searched);
    EXPECT_FALSE(f->Module().IsModified());
}

// The VAT invoices of the print menu: the default one first, standing out, then the others by
// name.
TEST_F(SalesInvoiceGridsTest, ThePrintMenuMarksTheDefaultVATInvoice)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (951, 9, 'B Faktur Pajak Cabang', 0)"));
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (952, 9, 'A Faktur Pajak Lain', 0)"));
    Commit();
    const QString standard = Text(QStringLiteral("select NAME from TEMPLATE where TEMPLATETYPE = 9 and ISDEFTEMPLATE = 1"));
    ASSERT_FALSE(standard.isEmpty());
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    QMenu* printMenu = f->PriviewButton->menu();
    ASSERT_TRUE(printMenu && f->VATInv1);
    Q_EMIT printMenu->aboutToShow();
    ASSERT_TRUE(f->VATInv1->menuAction()->isEnabled());
    QStringList listed;
    for (QAction* a : f->VATInv1->actions())
        listed << a->text() + (a->font().bold() ? QStringLiteral(" (default)") : QString());
    EXPECT_EQ(listed, (QStringList{standard + QStringLiteral(" (default)"), QStringLiteral("A Faktur Pajak Lain"),
                                   QStringLiteral("B Faktur Pajak Cabang")}));
}

// The Select button hands the cell still being typed to the invoice before the documents are
// chosen; a chooser cancelled changes nothing more.
TEST_F(SalesInvoiceGridsTest, TheSelectButtonTakesTheCellBeingTypedFirst)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("7")).Type(3000));
    Currency quantityWhenChoosing;
    bool chose = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (auto* choose = qobject_cast<TfrmChooseInvoice*>(QApplication::activeModalWidget()); choose && choose->isVisible()) {
            quantityWhenChoosing = f->Module().Line(0).Quantity;
            chose = true;
            choose->reject();
        }
    });
    watcher.start(50);
    QTest::mouseClick(f->btnSelectData, Qt::LeftButton);
    QTest::qWait(200);
    watcher.stop();
    EXPECT_TRUE(chose);
    EXPECT_EQ(quantityWhenChoosing, C("7"));
    EXPECT_EQ(f->Module().Line(0).Quantity, C("7"));
    EXPECT_EQ(f->Module().LineCount(), 1);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}

// The warehouse search is not offered on a line billing a delivery: its goods left from the
// delivery's warehouse.
TEST_F(SalesInvoiceGridsTest, ADeliveredLineOffersNoWarehouseSearch)
{
    int doID = 0;
    {
        TdmARInvoice delivery(nullptr, true, 1, nullptr, Db.get());
        delivery.ConnectDatabase();
        delivery.OpenInvoice(-1);
        delivery.SetCustomerID(Customer);
        delivery.AppendLine(QStringLiteral("A"));
        delivery.SaveAndCommit();
        doID = delivery.Header().ARInvoiceID;
    }
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    f->Module().CopyDeliveryOrder(doID);
    f->ShowDocument();
    ASSERT_EQ(f->Module().LineCount(), 1);
    ASSERT_EQ(f->Module().Line(0).DOID, doID);
    bool searched = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != f && modal->isVisible()) {
            searched = true;
            modal->close();
        }
    });
    watcher.start(50);
    f->DBGrid1->setColumnHidden(TfrmSalesEntry::ColWarehouse, false);
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColWarehouse);
    ASSERT_EQ(f->DBGrid1->currentColumn(), int(TfrmSalesEntry::ColWarehouse));
    // The cell's search as the clerk opens it: a double click.
    const QRect cell = f->DBGrid1->visualRect(f->DBGrid1->model()->index(0, TfrmSalesEntry::ColWarehouse));
    QTest::mouseDClick(f->DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::qWait(150);
    watcher.stop();
    EXPECT_FALSE(searched);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}

} // namespace

namespace {

// A line billing a delivery may be billed in another of the item's units: its unit is picked
// from the item's units as on a line typed here, and the module holds it to what is left of the
// delivery (2 boxes of the 20 pieces delivered).
TEST_F(SalesInvoiceGridsTest, ADeliveredLinesUnitIsPickedFromTheItemsUnits)
{
    int doID = 0;
    {
        TdmARInvoice delivery(nullptr, true, 1, nullptr, Db.get());
        delivery.ConnectDatabase();
        delivery.OpenInvoice(-1);
        delivery.SetCustomerID(Customer);
        delivery.SetLineQuantity(delivery.AppendLine(QStringLiteral("A")), C("20"));
        delivery.SaveAndCommit();
        doID = delivery.Header().ARInvoiceID;
    }
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    f->Module().CopyDeliveryOrder(doID);
    f->Module().SetLineQuantity(0, C("2"));
    f->ShowDocument();
    ASSERT_EQ(f->Module().LineCount(), 1);
    ASSERT_EQ(f->Module().Line(0).ItemUnit, QStringLiteral("PCS"));
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColUnit);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_Down).Key(Qt::Key_Tab).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(f->Module().Line(0).ItemUnit, QStringLiteral("BOX"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Text(QStringLiteral("select ITEMUNIT from ARINVDET where DOID = %1").arg(doID)), QStringLiteral("BOX"));
    EXPECT_EQ(Read(QStringLiteral("select SISTATQTY from ARINVDET where ARINVOICEID = %1").arg(doID)), C("20"));
    // Billed whole in boxes: the delivery order is not "Partially Invoiced", its number box as
    // any other.
    Form.reset();
    TfrmARInvoice* delivery = OpenInvoice(doID, true);
    EXPECT_FALSE(delivery->edtNumber->isReadOnly());
}

} // namespace

namespace {

// The cursor over the program while the item search window is made: noted as the window takes
// its first controls.
struct TSearchCursorWatch : QObject {
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && qobject_cast<TfrmItemSearch*>(watched) && !Seen) {
            Seen = true;
            const QCursor* cursor = QApplication::overrideCursor();
            Shape = cursor ? cursor->shape() : Qt::ArrowCursor;
        }
        return false;
    }
    bool Seen = false;
    Qt::CursorShape Shape = Qt::ArrowCursor;
};

// The hourglass shows while the item search is made; the clerk works in it with the usual
// cursor and goes back to the line with it.
TEST_F(SalesInvoiceGridsTest, TheItemSearchIsMadeUnderTheHourglass)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    TSearchCursorWatch watch;
    qApp->installEventFilter(&watch);
    bool cursorWhileSearching = true;
    QTimer shown;
    QObject::connect(&shown, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TfrmItemSearch*>(w) && w->isVisible())
                cursorWhileSearching = QApplication::overrideCursor() != nullptr;
    });
    shown.start(20);
    testsupport::ItemSearchClerk search(QStringLiteral("Sem"), true);
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_I, Qt::ControlModifier).Type(8000));
    search.Stop();
    shown.stop();
    qApp->removeEventFilter(&watch);
    ASSERT_TRUE(search.Searched);
    EXPECT_TRUE(watch.Seen);
    EXPECT_EQ(watch.Shape, Qt::WaitCursor);
    EXPECT_FALSE(cursorWhileSearching);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(f->Module().Line(0).ItemNo, QStringLiteral("A"));
}

} // namespace
