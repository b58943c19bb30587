// The sales order window with a clerk at the keyboard: a stored order the window counts as done
// (proceeded by its invoices, or closed) refuses the clerk's changes but those it leaves open,
// and a unit chosen in a line's unit cell brings the price in that unit.

#include "SalesWindowsFixture.h"

using namespace saleswindowstest;

namespace {

// The refusals as the clerk reads them.
const QString Proceeded = QStringLiteral("Pesanan Penjualan ini tidak dapat diubah\r\nkarena pesanan ini sudah diproses");
const QString Closed = QStringLiteral("Pesanan Penjualan ini tidak dapat diubah\r\nkarena pesanan ini sudah ditutup");

} // namespace

class SalesOrderDoneWindowTest : public SalesWindowsTest {
protected:
    // A stored order of A x 2 and the service S x 1.
    int StoredOrder()
    {
        TdmSalesOrder dm(nullptr, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.Open(-1);
        dm.SetCustomerID(Customer);
        dm.SetDate(EncodeDate(2026, 3, 5));
        dm.SetLineQuantity(dm.AppendLine(QStringLiteral("A")), C("2"));
        dm.AppendLine(QStringLiteral("S"));
        dm.SaveAndCommit();
        return dm.Header().ID;
    }
    TfrmSalesOrder* OpenOrder(int id) { return Show(std::make_unique<TfrmSalesOrder>(nullptr, Db.get(), 1, id)); }
    bool TypeInto(QWidget* field, const QString& text)
    {
        field->setFocus();
        return ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Text(text).Key(Qt::Key_Tab).Type(5000);
    }
};

// Every line of goods delivered: the order is proceeded. The clerk may still change its open
// service line; every other change is refused in the window's words and leaves the order as it was.
TEST_F(SalesOrderDoneWindowTest, AProceededOrderTakesOnlyChangesOfItsOpenServiceLine)
{
    const int id = StoredOrder();
    Exec(QStringLiteral("update SODET set QTYSHIPPED = QUANTITY where SOID = %1 and ITEMNO = 'A'").arg(id));
    Exec(QStringLiteral("update SO set PROCEED = 1 where SOID = %1").arg(id));
    Commit();
    TfrmSalesOrder* f = OpenOrder(id);
    Dialogs.Answer(mrOk);
    TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("5"));
    EXPECT_EQ(Dialogs.Messages(), QStringList{Proceeded});
    EXPECT_EQ(f->Module().Line(0).Quantity, C("2"));
    Dialogs.Restart();
    Dialogs.Answer(mrOk);
    TypeInto(f->edtPONo, QStringLiteral("PO-7"));
    EXPECT_EQ(Dialogs.Messages(), QStringList{Proceeded});
    EXPECT_EQ(f->Module().PONo(), QString());
    Dialogs.Restart();
    ASSERT_TRUE(TypeCell(f, 1, TfrmSalesEntry::ColDescription, QStringLiteral("Pasang ulang")));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(f->Module().Line(1).Description, QStringLiteral("Pasang ulang"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Text(QStringLiteral("select ITEMOVDESC from SODET where SOID = %1 and ITEMNO = 'S'").arg(id)),
              QStringLiteral("Pasang ulang"));
    EXPECT_EQ(Text(QStringLiteral("select coalesce(PONO, '') from SO where SOID = %1").arg(id)), QString());
}

// A closed order refuses the clerk's changes but its own Closed box, which opens it again.
TEST_F(SalesOrderDoneWindowTest, AClosedOrderOpensAgainOnlyByItsClosedBox)
{
    const int id = StoredOrder();
    Exec(QStringLiteral("update SO set CLOSED = 1 where SOID = %1").arg(id));
    Exec(QStringLiteral("update SODET set CLOSED = 1 where SOID = %1").arg(id));
    Commit();
    TfrmSalesOrder* f = OpenOrder(id);
    Dialogs.Answer(mrOk);
    TypeInto(f->edtPONo, QStringLiteral("PO-7"));
    EXPECT_EQ(Dialogs.Messages(), QStringList{Closed});
    EXPECT_EQ(f->Module().PONo(), QString());
    Dialogs.Restart();
    ASSERT_TRUE(f->chkClosed->isEnabled());
    QTest::mouseClick(f->chkClosed, Qt::LeftButton);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(f->Module().Header().Closed);
    ASSERT_TRUE(TypeInto(f->edtPONo, QStringLiteral("PO-7")));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(f->Module().PONo(), QStringLiteral("PO-7"));
}

// A unit chosen in the line's unit cell: the price is the item's price in that unit.
TEST_F(SalesOrderDoneWindowTest, AUnitChosenInTheUnitCellBringsThePriceInThatUnit)
{
    for (int kind : {0, 1}) {
        SCOPED_TRACE(kind == 0 ? "order" : "quotation");
        TfrmSalesEntry* f = OpenOrderOrQuotation(kind);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
        ASSERT_EQ(Cell(f, 0, TfrmSalesEntry::ColPrice), Amount("5000"));
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColUnit);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_Down).Key(Qt::Key_Tab).Type(5000));
        EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColUnit), QStringLiteral("BOX"));
        EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColPrice), Amount("50000"));
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A stored order of a customer suspended since shows its customer, whom a new order is not
// offered.
TEST_F(SalesOrderDoneWindowTest, AStoredOrderOfASuspendedCustomerShowsTheCustomer)
{
    const int id = StoredOrder();
    Exec(QStringLiteral("update PERSONDATA set SUSPENDED = 1 where ID = %1").arg(Customer));
    Commit();
    TfrmSalesOrder* f = OpenOrder(id);
    EXPECT_EQ(f->cboCustomer->CurrentID(), Customer);
    EXPECT_EQ(f->cboCustomer->currentText(), QStringLiteral("PT Pelanggan - P10"));
    EXPECT_EQ(f->edtCustNo->text(), QStringLiteral("P10"));
    Form.reset();
    TfrmSalesOrder* fresh = OpenOrder(-1);
    EXPECT_LT(fresh->cboCustomer->findData(Customer), 0);
}

// An order whose prices include the taxes it has says so under its total.
TEST_F(SalesOrderDoneWindowTest, AnOrderOfPricesIncludingItsTaxesSaysSoUnderItsTotal)
{
    auto* f = static_cast<TfrmSalesOrder*>(OpenOrderOrQuotation(0));
    ASSERT_NE(f, nullptr);
    auto* label = f->findChild<QLabel*>(QStringLiteral("lblTaxInc"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("(Termasuk Pajak)"));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    EXPECT_FALSE(label->isVisible());
    ASSERT_TRUE(f->cbTaxInc->isEnabled());
    QTest::mouseClick(f->cbTaxInc, Qt::LeftButton);
    ASSERT_TRUE(f->Module().Header().InclusiveTax);
    EXPECT_TRUE(label->isVisible());
    QTest::mouseClick(f->cbTaxInc, Qt::LeftButton);
    ASSERT_FALSE(f->Module().Header().InclusiveTax);
    EXPECT_FALSE(label->isVisible());
}

// A quotation whose lines were all taken whole proceeds at the next line the clerk posts: its
// Closed box is out of reach at once.
TEST_F(SalesOrderDoneWindowTest, AQuotationProceedingAtALinePostLosesItsClosedBoxAtOnce)
{
    int id = 0;
    {
        TdmQuotation dm(nullptr, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.Open(-1);
        dm.SetCustomerID(Customer);
        dm.SetDate(EncodeDate(2026, 3, 5));
        dm.AppendLine(QStringLiteral("A"));
        dm.SaveAndCommit();
        id = dm.Header().ID;
    }
    Exec(QStringLiteral("update QUOTATIONDET set QTYSHIP = QUANTITY where QUOTEID = %1").arg(id));
    Commit();
    auto* f = Show(std::make_unique<TfrmQuotation>(nullptr, Db.get(), 1, id));
    ASSERT_TRUE(f->chkClosed->isEnabled());
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColDescription, QStringLiteral("Batu kali")));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(f->Module().Header().Proceed);
    EXPECT_FALSE(f->chkClosed->isEnabled());
}
