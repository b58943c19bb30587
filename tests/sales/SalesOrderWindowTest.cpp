// The shown sales order window (Indonesian installation): an order is stored only with its
// customer and a number, each refusal told with the field it wants and the focus on it; the Print
// button sends the order to the printer, offered only to a clerk who may create or change orders;
// the tax lines are captioned with the taxes' descriptions.

#include "SalesWindowsFixture.h"

namespace {

using saleswindowstest::SalesWindowsTest;

class SalesOrderWindowTest : public SalesWindowsTest {
protected:
    TfrmSalesOrder* OpenOrder(int userID = 1)
    {
        return Show(std::make_unique<TfrmSalesOrder>(nullptr, Db.get(), userID, -1));
    }
};

TEST_F(SalesOrderWindowTest, AnOrderIsStoredOnlyWithItsCustomerAndANumber)
{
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
    AddUser(2, QStringLiteral("VIEWER"), 2);
    Exec(QStringLiteral("update USERS set SOV = 1 where USERID = 2"));
    Commit();
    TfrmSalesOrder* viewer = OpenOrder(2);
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

} // namespace
