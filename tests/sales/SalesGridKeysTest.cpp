// The keys of the sales invoice lines as a clerk uses them: a quantity the line refuses is told
// in a message box standing over the window, and what the clerk types after answering goes into
// the refused cell again, never into a field of the header. Ctrl+S saves what is typed whatever
// cell editor is still open: a number typed, a unit chosen in its list, its drop-down list open.
// Ctrl+Enter opens the search of the cells each kind of document names, and only theirs; the
// order's and the quotation's columns read in their own English words.

#include "SalesWindowsFixture.h"

#include "core/PreferenceData.h"
#include "support/ScopedPreferences.h"

#include <QtWidgets/QAbstractItemView>

namespace {

TEST_F(SalesWindowsTest, AfterARefusedQuantityTheTypingGoesIntoTheSameCell)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_EQ(f->Module().LineCount(), 1);
    const TFormatSettings& fs = FormatSettings();
    const QString fine = QStringLiteral("1") + fs.DecimalSeparator + QStringLiteral("00001");
    struct Case {
        const char* Name;
        QString Typed;
        int Key;
    };
    const Case cases[] = {
        {"too many decimals, Tab", fine, Qt::Key_Tab},
        {"letters, Tab", QStringLiteral("2x"), Qt::Key_Tab},
        {"too many decimals, Enter", fine, Qt::Key_Return},
    };
    // The message box takes the focus; the desktop gives the window back after the answer.
    Dialogs.SetShowWindow(true);
    Dialogs.SetActivateBackLater(true);
    const QString description = f->edtDescription->text();
    const QString customerNo = f->edtCustNo->text();
    int quantity = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const qsizetype told = Dialogs.Messages().size();
        Dialogs.Answer(mrOk);
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, c.Typed, c.Key));
        ASSERT_EQ(Dialogs.Messages().size(), told + 1);
        // The line keeps what it had.
        EXPECT_EQ(f->Module().Line(0).Quantity, C(QByteArray::number(quantity).constData()));
        // The clerk types the quantity again straight away, and moves on.
        const QString again = QString::number(++quantity);
        ASSERT_TRUE(ClerkKeyboard().Text(again).Key(Qt::Key_Tab).Type(5000));
        EXPECT_EQ(Dialogs.Messages().size(), told + 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(f->Module().Line(0).Quantity, C(again.toLatin1().constData()));
        EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColQuantity), Amount(again.toLatin1().constData()));
        EXPECT_EQ(f->edtDescription->text(), description);
        EXPECT_EQ(f->edtCustNo->text(), customerNo);
        // Back to the quantity for the next case.
        Dialogs.Restart();
    }
}

// Ctrl+S with a cell's editor still open saves the invoice with what the editor holds.
TEST_F(SalesWindowsTest, CtrlSWithAnyCellEditorOpenSavesWhatItHolds)
{
    struct Case {
        const char* Name;
        int Column;
        std::function<void(ClerkKeyboard&)> Keys;  // typed into the cell, its editor left open
        const char* Field;                           // of the line stored
        QString Stored;
    };
    // Keys into the window's drop-down list once it is open, as the desktop sends them.
    const auto intoList = [](int key, Qt::KeyboardModifiers mods) {
        return [key, mods] {
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_TRUE(popup) << "no drop-down list open";
            QWidget* target = popup->focusWidget() ? popup->focusWidget() : popup;
            QTest::keyClick(target, Qt::Key(key), mods);
        };
    };
    const Case cases[] = {
        {"a quantity typed", TfrmSalesEntry::ColQuantity, [](ClerkKeyboard& k) { k.Text(QStringLiteral("5")); },
         "cast(QUANTITY as varchar(20))", QStringLiteral("5.0000")},
        {"a price typed", TfrmSalesEntry::ColPrice, [](ClerkKeyboard& k) { k.Text(QStringLiteral("6000")); },
         "cast(BRUTOUNITPRICE as varchar(20))", QStringLiteral("6000.0000")},
        {"a unit chosen in its list", TfrmSalesEntry::ColUnit,
         [](ClerkKeyboard& k) { k.Key(Qt::Key_F2).Key(Qt::Key_Down); }, "ITEMUNIT", QStringLiteral("BOX")},
        {"a unit highlighted in its open drop-down list", TfrmSalesEntry::ColUnit,
         [&](ClerkKeyboard& k) { k.Key(Qt::Key_F2).Key(Qt::Key_F4).Then(intoList(Qt::Key_Down, Qt::NoModifier)); },
         "ITEMUNIT", QStringLiteral("BOX")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Exec(QStringLiteral("delete from ARINVDET"));
        Exec(QStringLiteral("delete from ARINV"));
        Commit();
        TfrmARInvoice* f = OpenInvoice();
        ASSERT_TRUE(PickCustomer(f));
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
        ASSERT_EQ(f->Module().LineCount(), 1);
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, c.Column);
        ClerkKeyboard keys;
        c.Keys(keys);
        // Ctrl+S goes where the keys went: into the open drop-down list when there is one.
        keys.Then([f] {
            QWidget* popup = QApplication::activePopupWidget();
            QWidget* target = popup ? (popup->focusWidget() ? popup->focusWidget() : popup) : QApplication::focusWidget();
            ASSERT_TRUE(target);
            EXPECT_NE(target, f->DBGrid1) << "no cell editor open";
            QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
        });
        ASSERT_TRUE(keys.Type(5000)) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_FALSE(f->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(Text(QStringLiteral("select %1 from ARINVDET").arg(QLatin1String(c.Field))), c.Stored);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Ctrl+Enter on a line's cell: an invoice opens the search of its item, department, project and
// price (the price history), an order of its item, department and project, a quotation of its
// item and department only; a custom field's search opens by its button or a double click.
TEST_F(SalesWindowsTest, CtrlEnterOpensTheSearchOfTheCellsTheKindNames)
{
    ScopedPreferences prefs(Q());
    GetPreferenceData()->MultiDepartment = true;
    GetPreferenceData()->MultiProject = true;
    struct Case {
        int Column;
        bool Invoice, Order, Quotation;   // the search opens
    };
    const Case cases[] = {{TfrmSalesEntry::ColDept, true, true, true},
                          {TfrmSalesEntry::ColProject, true, true, false},
                          {TfrmSalesEntry::ColReserved1, false, false, false}};
    for (int kind : {-1, 0, 1}) {
        SCOPED_TRACE(kind < 0 ? "invoice" : kind == 0 ? "order" : "quotation");
        TfrmSalesEntry* f = nullptr;
        if (kind < 0) {
            f = OpenInvoice();
            ASSERT_TRUE(PickCustomer(f));
        } else {
            f = OpenOrderOrQuotation(kind);
        }
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.Column);
            f->DBGrid1->setColumnHidden(c.Column, false);
            bool searched = false;
            QTimer watcher;
            QObject::connect(&watcher, &QTimer::timeout, [&] {
                if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != f && modal->isVisible()) {
                    searched = true;
                    modal->close();
                }
            });
            watcher.start(50);
            f->DBGrid1->setFocus();
            f->DBGrid1->setCurrentCell(0, c.Column);
            ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Type(5000));
            QTest::qWait(150);
            watcher.stop();
            EXPECT_EQ(searched, kind < 0 ? c.Invoice : kind == 0 ? c.Order : c.Quotation);
        }
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The order's and the quotation's line columns in the program's own English: "Item", "Dept.",
// the order's "Project " (its trailing blank as designed), "Shipped", "Quote No" and "Closed",
// the quotation's "Proceeded".
TEST_F(SalesWindowsTest, TheOrderAndQuotationColumnsHaveTheirOwnWords)
{
    SaveLanguageSetting(0);
    struct Title {
        int Column;
        const char* Text;
    };
    const std::vector<Title> order{{TfrmSalesEntry::ColItem, "Item"},          {TfrmSalesEntry::ColDept, "Dept."},
                                   {TfrmSalesEntry::ColProject, "Project "},   {TfrmSalesEntry::ColTaken, "Shipped"},
                                   {TfrmSalesEntry::ColQuoteNo, "Quote No"},   {TfrmSalesEntry::ColClosed, "Closed"}};
    const std::vector<Title> quotation{{TfrmSalesEntry::ColItem, "Item"},       {TfrmSalesEntry::ColDept, "Dept."},
                                       {TfrmSalesEntry::ColProject, "Project"}, {TfrmSalesEntry::ColTaken, "Proceeded"},
                                       {TfrmSalesEntry::ColClosed, "Closed"}};
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind == 0 ? "order" : "quotation");
        TfrmSalesEntry* f = OpenOrderOrQuotation(kind);
        ASSERT_NE(f, nullptr);
        for (const Title& t : kind == 0 ? order : quotation) {
            SCOPED_TRACE(t.Text);
            QTableWidgetItem* header = f->DBGrid1->horizontalHeaderItem(t.Column);
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->text(), QLatin1String(t.Text));
        }
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SaveLanguageSetting(1);
}

} // namespace

// With the currency's symbol shown in the price cell, a price typed with the decimal mark and
// left open under Ctrl+S is stored as typed; Tab through the price cell's editor without typing
// changes nothing and tells nothing.
TEST_F(SalesWindowsTest, APriceShownWithItsCurrencySymbolIsTypedAndTabbedThroughAsABareNumber)
{
    Exec(QStringLiteral("update CURRENCY set CURRENCYSYMBOL = 'Rp' where CURRENCYID = 1"));
    Exec(QStringLiteral("delete from ARINVDET"));
    Exec(QStringLiteral("delete from ARINV"));
    Commit();
    // As an Indonesian desktop writes numbers: "Rp 5.000", a price typed "6000,25".
    const TFormatSettings kept = FormatSettings();
    struct Restore {
        const TFormatSettings& Kept;
        ~Restore() { FormatSettings() = Kept; }
    } restore{kept};
    FormatSettings().ThousandSeparator = u'.';
    FormatSettings().DecimalSeparator = u',';
    const QString point(FormatSettings().DecimalSeparator);
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_EQ(f->DBGrid1->item(0, TfrmSalesEntry::ColPrice)->text(), QStringLiteral("Rp 5.000"));
    const QString shown = f->DBGrid1->item(0, TfrmSalesEntry::ColPrice)->text();
    const Currency price = f->Module().Line(0).BrutoUnitPrice;
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColPrice);
    Dialogs.Restart();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_Tab).Type(3000));
    QApplication::processEvents();
    EXPECT_EQ(f->Module().Line(0).BrutoUnitPrice, price);
    EXPECT_EQ(f->DBGrid1->item(0, TfrmSalesEntry::ColPrice)->text(), shown);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();

    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColPrice);
    ClerkKeyboard keys;
    keys.Text(QStringLiteral("6000") + point + QStringLiteral("25"));
    keys.Then([f] {
        QWidget* target = QApplication::focusWidget();
        ASSERT_TRUE(target);
        EXPECT_NE(target, f->DBGrid1) << "no cell editor open";
        QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    });
    ASSERT_TRUE(keys.Type(5000)) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(f->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Text(QStringLiteral("select cast(BRUTOUNITPRICE as varchar(20)) from ARINVDET")), QStringLiteral("6000.2500"));
    Form.reset();
}
