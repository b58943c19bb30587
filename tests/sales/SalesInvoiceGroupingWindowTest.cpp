// A grouping item keyed into the shown sales invoice window: its member lines appear under it,
// follow the quantity the clerk types, and are saved with it.

#include "SalesWindowsFixture.h"

namespace {

// Drives a group item through the shown invoice window by keyboard, from the typed item number to
// the stock rows the save writes. The set-up stores the group and its two members, so the test has
// only to type G and then a quantity.
class SalesInvoiceGroupingWindowTest : public SalesWindowsTest {
protected:
    void SetUp() override
    {
        SalesWindowsTest::SetUp();
        Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE, TAXCODES, SUSPENDED, "
                            "LFT, RGT) values ('G', 'Paket', 3, 'SET', 12000, 'P', 0, 6, 7)"));
        // One G holds two PCS of A and one M3 of B; the member quantities expected below are these
        // times the group's quantity.
        Exec(QStringLiteral("insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('G', 1, 'A', 2, 'PCS')"));
        Exec(QStringLiteral("insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('G', 2, 'B', 1, 'M3')"));
        Commit();
    }
};

} // namespace

TEST_F(SalesInvoiceGroupingWindowTest, TheGroupsNumberTypedInTheItemCellBringsItsMembersUnderIt)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("G")));
    // B has the higher SEQ and comes last, so once it stands in row 2 the rows above can be read
    // without waiting.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cell(f, 2, TfrmSalesEntry::ColItem) == QLatin1String("B"); }, 5000));
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColItem), QStringLiteral("G"));
    EXPECT_EQ(Cell(f, 1, TfrmSalesEntry::ColItem), QStringLiteral("A"));
    EXPECT_EQ(Cell(f, 1, TfrmSalesEntry::ColDescription), QStringLiteral("--Semen"));
    EXPECT_EQ(Cell(f, 1, TfrmSalesEntry::ColQuantity), Amount("2"));
    EXPECT_EQ(Cell(f, 2, TfrmSalesEntry::ColDescription), QStringLiteral("--Pasir"));
    EXPECT_EQ(Cell(f, 2, TfrmSalesEntry::ColQuantity), Amount("1"));
    // Three packages: the members show three times as much; the amount is the packages'.
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("3")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cell(f, 1, TfrmSalesEntry::ColQuantity) == Amount("6"); }, 5000));
    EXPECT_EQ(Cell(f, 2, TfrmSalesEntry::ColQuantity), Amount("3"));
    // 3 x 12000; the members add nothing to the subtotal.
    EXPECT_EQ(f->Module().Sales().SubTotal(), C("36000"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(u'|').toStdString();
    // Sales are stored as negative quantities: 3 packages x 2 of A give -6. The sum isn't limited
    // to this invoice, so any other sale of A in the database would change it.
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'A' and TXTYPE = 'S'")), C("-6"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = 'B' and TXTYPE = 'S'")), C("-3"));
}
