// What the sales invoice and delivery order windows show by the clerk's rights and the company's
// records: the tool bar after an action (Preview and Print by the print right of the kind,
// Previous by the right to view or edit), the salesman on an invoice only, the document's
// warehouse where the company keeps several, the line of an item the item card created, the
// words of the closing columns, a tax line named by its tax's description, Next on a new
// document without lines, closing a document that has no customer yet, and the number of a
// delivery order partly billed.

#include "SalesWindowsFixture.h"

#include "core/PreferenceData.h"
#include "support/ScopedPreferences.h"
#include "ui/ShowPage.h"
#include "vcl/Messages.h"

#include <QtWidgets/QHeaderView>

#include <optional>

using namespace ProjectResourceString;

namespace {

// The item card as the grid's "New Item" opens it: it "creates" item B and answers with its
// number in the reply buffer and the caller's reply message.
struct TNewItemPage : TShowPage {
    static constexpr const char* PageClassName = "TShowPage_Item";
    void Show() override
    {
        if (auto* reply = static_cast<QString*>(Params().ResultBuffer))
            *reply = QStringLiteral("B");
        PostMessage(Params().CallerHandle, unsigned(Params().CallerMessage), 0, 0);
    }
};

class SalesInvoiceWindowRulesTest : public SalesWindowsTest {
protected:
    void TearDown() override
    {
        Form.reset();
        Prefs.reset();
        SalesWindowsTest::TearDown();
    }
    void SetRights(const char* assignments)
    {
        Exec(QStringLiteral("update USERS set %1 where USERID = 1").arg(QLatin1String(assignments)));
        Commit();
    }
    // Next on the new document without lines: refused with its message (answered), which switches
    // the action buttons off and on again.
    void NextOnEmptyDocument(TfrmARInvoice* f)
    {
        Dialogs.Answer(mrOk);
        f->NextButton->click();
        QTest::qWait(50);
    }
    std::optional<ScopedPreferences> Prefs;
};

// The buttons after an action, by the rights of the clerk and the kind of document.
TEST_F(SalesInvoiceWindowRulesTest, TheToolBarFollowsTheRightsOfTheKind)
{
    const struct {
        const char* Rights;
        bool DeliveryOrder;
        bool Preview, Print, Previous;
    } cases[] = {
        {"PRINTSALESINVOICE = 1, SALESV = 0, SALESE = 1", false, true, true, true},
        {"PRINTSALESINVOICE = 0, SALESV = 1, SALESE = 0", false, false, false, true},
        {"PRINTSALESINVOICE = 1, SALESV = 0, SALESE = 0", false, true, true, false},
        {"DOC = 1, DOE = 0, DOV = 0, PRINTSALESINVOICE = 0", true, true, true, false},
        {"DOC = 0, DOE = 0, DOV = 1, PRINTSALESINVOICE = 1", true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Rights);
        SetRights(c.Rights);
        TfrmARInvoice* f = OpenInvoice(-1, c.DeliveryOrder);
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass == 0 ? "opened" : "after an action");
            EXPECT_EQ(f->PriviewButton->isEnabled(), c.Preview);
            EXPECT_EQ(f->buttonPrint->isEnabled(), c.Print);
            EXPECT_EQ(f->Previousbutton->isEnabled(), c.Previous);
            QPushButton* follow = c.DeliveryOrder ? f->MakeInvoiceButton : f->InvoiceButton;
            ASSERT_NE(follow, nullptr);
            EXPECT_TRUE(follow->isEnabled());
            if (!c.DeliveryOrder)
                EXPECT_TRUE(f->btnPay->isEnabled());
            if (pass == 0)
                NextOnEmptyDocument(f);
        }
        f->close();
        Form.reset();
    }
}

// Next on a new document without lines is refused: "Item has not been entered", the grid takes
// the focus and the document stays.
TEST_F(SalesInvoiceWindowRulesTest, NextOnANewDocumentWithoutLinesIsRefusedAtTheGrid)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    const QString number = f->edtNumber->text();
    NextOnEmptyDocument(f);
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages()[0], Format(MSG_ERROR_EMPTY.Text(), {SalesFormText::ITEM.Text()}));
    EXPECT_TRUE(f->Module().IsNewDocument());
    EXPECT_EQ(f->Module().Header().CustomerID, Customer);
    EXPECT_EQ(f->edtNumber->text(), number);
    QWidget* focused = QApplication::focusWidget();
    EXPECT_TRUE(focused == f->DBGrid1 || f->DBGrid1->isAncestorOf(focused))
        << (focused ? focused->objectName().toStdString() : std::string("none"));
}

// The company keeps salesmen: an invoice shows its salesman, a delivery order never.
TEST_F(SalesInvoiceWindowRulesTest, OnlyAnInvoiceNamesItsSalesman)
{
    Prefs.emplace(Q());
    GetPreferenceData()->UseCategory = true;
    for (const bool deliveryOrder : {false, true}) {
        SCOPED_TRACE(deliveryOrder ? "delivery order" : "invoice");
        TfrmARInvoice* f = OpenInvoice(-1, deliveryOrder);
        EXPECT_EQ(f->cboSalesman->isVisible(), !deliveryOrder);
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblSalesman"))->isVisible(), !deliveryOrder);
        f->close();
        Form.reset();
    }
}

// A company that keeps salesmen is asked before an invoice is saved without one; a delivery order,
// which names none, is saved unasked.
TEST_F(SalesInvoiceWindowRulesTest, OnlyAnInvoiceWithoutASalesmanIsQuestioned)
{
    Prefs.emplace(Q());
    GetPreferenceData()->UseCategory = true;
    for (const bool deliveryOrder : {false, true}) {
        SCOPED_TRACE(deliveryOrder ? "delivery order" : "invoice");
        TdmARInvoice dm(nullptr, deliveryOrder, 1, nullptr, Db.get());
        QStringList asked;
        dm.OnConfirmNoSalesman = [&](const QString& text) {
            asked << text;
            return true;
        };
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(Customer);
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, C("1"));
        dm.SetLinePrice(i, C("5000"));
        ASSERT_EQ(dm.Header().SalesmanID, 0);
        dm.SaveAndCommit();
        EXPECT_FALSE(dm.IsNewDocument());
        const QStringList expected =
            deliveryOrder ? QStringList{}
                          : QStringList{Format(MSG_ERROR_EMPTY.Text(), {STR_SALESMAN.Text()}) + QStringLiteral(", ") +
                                        MSG_WARN_GLACCNT_2.Text()};
        EXPECT_EQ(asked, expected);
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where DELIVERYORDER = %1").arg(deliveryOrder ? 1 : 0)), C("1"));
    }
}

// The document's warehouse shows where the company keeps several warehouses and does not choose
// one per line.
TEST_F(SalesInvoiceWindowRulesTest, TheHeaderWarehouseShowsWhereTheCompanyKeepsSeveral)
{
    Prefs.emplace(Q());
    const struct {
        bool MultiWarehouse, PerLine, Shown;
    } cases[] = {{false, false, false}, {true, false, true}, {true, true, false}};
    for (const auto& c : cases)
        for (const bool deliveryOrder : {false, true}) {
            SCOPED_TRACE(testing::Message() << "several " << c.MultiWarehouse << ", per line " << c.PerLine
                                            << (deliveryOrder ? ", delivery order" : ", invoice"));
            GetPreferenceData()->MultiWarehouse = c.MultiWarehouse;
            GetPreferenceData()->WarehousePerItem = c.PerLine;
            TfrmARInvoice* f = OpenInvoice(-1, deliveryOrder);
            EXPECT_EQ(f->cboWarehouse->isVisible(), c.Shown);
            EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblWarehouse"))->isVisible(), c.Shown);
            f->close();
            Form.reset();
        }
}

// The item the item card created goes into a new line, the clerk taken to its description on an
// invoice (an order goes on at the quantity, after the description).
TEST_F(SalesInvoiceWindowRulesTest, ANewItemsLineGoesOnAtItsDescription)
{
    struct Pages {
        Pages() { CreateRegisterShowPage().RegisterClasses({ShowPageClass<TNewItemPage>()}); }
        ~Pages() { FreeRegisterShowPage(); }
    } pages;
    const struct {
        const char* Window;
        std::function<TfrmSalesEntry*()> Open;
        int Column;
    } windows[] = {
        {"invoice", [&] { return OpenInvoice(); }, TfrmSalesEntry::ColDescription},
        {"order", [&] { return OpenOrderOrQuotation(0); }, TfrmSalesEntry::ColQuantity},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.Window);
        TfrmSalesEntry* f = w.Open();
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(PickCustomer(f));
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColItem);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_E, Qt::ControlModifier).Type(3000));
        EXPECT_TRUE(WaitFor([&] { return Cell(f, 0, TfrmSalesEntry::ColItem) == QLatin1String("B"); }));
        EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(f->DBGrid1->currentRow(), 0);
        EXPECT_EQ(f->DBGrid1->currentColumn(), w.Column);
        Dialogs.Answer(mrNo);
        f->close();
        Form.reset();
        Dialogs.Restart();
    }
}

// The columns that close the grid, in the program's own English: "Dept.", "Project " (its
// trailing blank as designed), "Warehouse", "Quote No", "SO No.", "DO No.", "Invoice No.".
TEST_F(SalesInvoiceWindowRulesTest, TheClosingColumnsHaveTheirOwnWords)
{
    SaveLanguageSetting(0);
    const struct {
        int Column;
        const char* Title;
    } columns[] = {{TfrmSalesEntry::ColDept, "Dept."},       {TfrmSalesEntry::ColProject, "Project "},
                   {TfrmSalesEntry::ColWarehouse, "Warehouse"}, {TfrmSalesEntry::ColQuoteNo, "Quote No"},
                   {TfrmSalesEntry::ColSONo, "SO No."},       {TfrmSalesEntry::ColDONo, "DO No."},
                   {TfrmSalesEntry::ColInvoiceNo, "Invoice No."}};
    for (const bool deliveryOrder : {false, true}) {
        SCOPED_TRACE(deliveryOrder ? "delivery order" : "invoice");
        TfrmARInvoice* f = OpenInvoice(-1, deliveryOrder);
        for (const auto& c : columns) {
            SCOPED_TRACE(c.Title);
            QTableWidgetItem* header = f->DBGrid1->horizontalHeaderItem(c.Column);
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->text(), QLatin1String(c.Title));
        }
        f->close();
        Form.reset();
    }
    SaveLanguageSetting(1);
}

// A tax line is named by the description of the invoice's tax followed by " :"; a tax without
// one by its name and rate.
TEST_F(SalesInvoiceWindowRulesTest, ATaxLineIsNamedByItsTaxsDescription)
{
    const struct {
        const char* Description;
        QString Caption;
    } cases[] = {{"PPN Keluaran", QStringLiteral("PPN Keluaran :")}, {"", QStringLiteral("PPN 10%")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Description);
        Exec(QStringLiteral("update TAX set TAXDESCRIPTION = '%1' where TAXID = 1").arg(QLatin1String(c.Description)));
        Commit();
        TfrmARInvoice* f = OpenInvoice();
        ASSERT_TRUE(PickCustomer(f));
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
        EXPECT_TRUE(f->lblTax1->isVisible());
        EXPECT_EQ(f->lblTax1->text(), c.Caption);
        EXPECT_EQ(f->lblTax1Amount->text(), Amount("500"));
        Dialogs.Answer(mrNo);
        f->close();
        Form.reset();
    }
}

// A new document without a customer is given up without a question, whatever was typed.
TEST_F(SalesInvoiceWindowRulesTest, ClosingBeforeACustomerIsChosenNeverAsks)
{
    for (const bool deliveryOrder : {false, true}) {
        SCOPED_TRACE(deliveryOrder ? "delivery order" : "invoice");
        TfrmARInvoice* f = OpenInvoice(-1, deliveryOrder);
        f->edtDescription->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("catatan")).Key(Qt::Key_Tab).Type(3000));
        // no answer is given: a question fails the test
        f->close();
        EXPECT_FALSE(f->isVisible());
        EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        Form.reset();
        Dialogs.Restart();
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where DESCRIPTION = 'catatan'")), C("0"));
    }
}

} // namespace

// A delivery order keeps its number while invoices bill part of it: the number box takes no
// typing then; before any invoice, and once it is billed whole, it takes what is typed.
TEST_F(SalesInvoiceWindowRulesTest, APartlyBilledDeliveryOrderKeepsItsNumber)
{
    // The number is typed, as a new installation lets its clerks do.
    const testsupport::ScopedPreferences preferences(Db.get(), Tr.get());
    struct Case {
        const char* Billed;   // quantity of the delivery's 2 billed by an invoice ("" none)
        int Status;
        bool ReadOnly;
    };
    const Case cases[] = {{"", 2, false}, {"1", 3, true}, {"2", 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Billed);
        int doID = 0;
        {
            TdmARInvoice delivery(nullptr, true, 1, nullptr, Db.get());
            delivery.ConnectDatabase();
            delivery.OpenInvoice(-1);
            delivery.SetCustomerID(Customer);
            delivery.SetLineQuantity(delivery.AppendLine(QStringLiteral("A")), C("2"));
            delivery.SaveAndCommit();
            doID = delivery.Header().ARInvoiceID;
        }
        if (*c.Billed) {
            TdmARInvoice invoice(nullptr, false, 1, nullptr, Db.get());
            invoice.ConnectDatabase();
            invoice.OpenInvoice(-1);
            invoice.SetCustomerID(Customer);
            invoice.CopyDeliveryOrder(doID);
            ASSERT_EQ(invoice.LineCount(), 1);
            invoice.SetLineQuantity(0, C(c.Billed));
            invoice.SaveAndCommit();
        }
        EXPECT_EQ(Read(QStringLiteral("select STATUS from GET_OTHERARINVDATA(%1)").arg(doID)), Currency(c.Status));
        TfrmARInvoice* f = OpenInvoice(doID, true);
        const QString number = f->edtNumber->text();
        ASSERT_FALSE(number.isEmpty());
        EXPECT_EQ(f->edtNumber->isReadOnly(), c.ReadOnly);
        f->edtNumber->setFocus();
        f->edtNumber->end(false);
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("9")).Type(3000));
        EXPECT_EQ(f->edtNumber->text(), c.ReadOnly ? number : number + QLatin1Char('9'));
        f->edtNumber->setText(number);
        Form.reset();
    }
}

// The control quantity of a line: its column shows where the company measures control
// quantities, tenth from the end before the department; typed, it is stored with the line and
// goes out of stock with the goods.
TEST_F(SalesInvoiceWindowRulesTest, TheControlQuantityIsTypedWhereTheCompanyMeasuresIt)
{
    Prefs.emplace(Q());
    for (const bool measured : {false, true}) {
        SCOPED_TRACE(measured ? "measured" : "not measured");
        GetPreferenceData()->ControlQtyMeasurement = measured;
        TfrmARInvoice* f = OpenInvoice();
        EXPECT_EQ(f->DBGrid1->isColumnHidden(TfrmSalesEntry::ColQtyControl), !measured);
        if (measured) {
            EXPECT_EQ(f->DBGrid1->horizontalHeaderItem(TfrmSalesEntry::ColQtyControl)->text(), QStringLiteral("Kts Kontrol"));
            QHeaderView* header = f->DBGrid1->horizontalHeader();
            EXPECT_EQ(header->visualIndex(TfrmSalesEntry::ColQtyControl) + 1, header->visualIndex(TfrmSalesEntry::ColDept));
            ASSERT_TRUE(PickCustomer(f));
            ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
            ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQtyControl, QStringLiteral("3")));
            EXPECT_EQ(f->Module().Line(0).QtyControl, C("3"));
            ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
            EXPECT_FALSE(f->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
            EXPECT_EQ(Read(QStringLiteral("select QTYCONTROL from ARINVDET")), C("3"));
            EXPECT_EQ(Read(QStringLiteral("select sum(QTYCONTROL) from ITEMHIST where TXTYPE = 'S'")), C("-3"));
        }
        Form.reset();
    }
}

// The print menu's "Previe&w" in the program's own English; and where the customer's orders or
// quotations are offered after asking, the question comes first: No offers nothing, Yes opens
// the list of the customer's documents.
TEST_F(SalesInvoiceWindowRulesTest, TheCustomersOrdersAndQuotationsAreOfferedAfterTheQuestion)
{
    SaveLanguageSetting(0);
    TfrmARInvoice* f = OpenInvoice();
    QAction* preview = f->PriviewButton->menu()->findChild<QAction*>(QStringLiteral("popPreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->text(), QStringLiteral("Previe&w"));
    ASSERT_TRUE(PickCustomer(f));
    // The question in the program's English and as an Indonesian installation shows it.
    const struct {
        char Kind;
        const TResString* Text;
        const char* English;
        const char* Shown;
    } kinds[] = {{'S', &ARInvoiceText::ASK_SALES_ORDERS, "This Customer has Sales Order, \rDo You want to get those Items?",
                  "Pelanggan ini mempunyai Pesanan Penjualan, \rApakah Anda ingin mengambil barang-barangnya?"},
                 {'Q', &ARInvoiceText::ASK_QUOTATIONS, "This Customer has Quotation, \rDo You want to get those Items?",
                  "Pelanggan ini mempunyai Penawaran, \rApakah Anda ingin mengambil barang-barangnya?"}};
    for (const auto& k : kinds)
        for (const bool yes : {false, true}) {
            SCOPED_TRACE(testing::Message() << k.Kind << (yes ? " yes" : " no"));
            bool listed = false;
            QTimer watcher;
            QObject::connect(&watcher, &QTimer::timeout, [&] {
                if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != f && modal->isVisible()) {
                    listed = true;
                    modal->close();
                }
            });
            watcher.start(50);
            Dialogs.Restart();
            Dialogs.Answer(yes ? mrYes : mrNo);
            f->SelectDocuments(k.Kind, true);
            QTest::qWait(100);
            watcher.stop();
            EXPECT_EQ(k.Text->Default(), QLatin1String(k.English));
            EXPECT_EQ(Dialogs.Messages(), QStringList{QString::fromLatin1(k.Shown)});
            EXPECT_EQ(listed, yes);
            EXPECT_EQ(f->Module().LineCount(), 0);
        }
    // Asked without the question, the list opens at once.
    bool listed = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != f && modal->isVisible()) {
            listed = true;
            modal->close();
        }
    });
    watcher.start(50);
    Dialogs.Restart();
    f->SelectDocuments('S');
    watcher.stop();
    EXPECT_TRUE(listed);
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
    Form.reset();
    SaveLanguageSetting(1);
}
