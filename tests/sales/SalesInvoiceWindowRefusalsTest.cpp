// The refusals of an invoice line as the clerk meets them in the shown window (Indonesian
// installation): a price that takes the line amount past fifteen digits, a discount above 100%,
// and a quantity typed into the new row before its item; each is told in a message box and the
// line keeps what it had.

#include "SalesWindowsFixture.h"

namespace {

TEST_F(SalesWindowsTest, AnInvoiceLineRefusedIsToldInTheClerksLanguage)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_EQ(f->Module().LineCount(), 1);
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColPrice, QStringLiteral("6000")));
    ASSERT_EQ(f->Module().Line(0).BrutoUnitPrice, C("6000"));

    struct Case {
        const char* Name;
        int Row;
        int Column;
        const char* Text;
        QString Message;
    };
    const Case cases[] = {
        {"price past fifteen digits", 0, TfrmSalesEntry::ColPrice, "922337203685477.5", QStringLiteral("Batas 15 digit terlampaui")},
        {"discount above 100", 0, TfrmSalesEntry::ColDiscount, "101", QStringLiteral("Diskon harus kurang dari atau sama dengan 100%")},
        {"quantity before the item", 1, TfrmSalesEntry::ColQuantity, "3", QStringLiteral("Barang belum diisi")},
    };
    for (const Case& c : cases) {
        const qsizetype shown = Dialogs.Messages().size();
        Dialogs.Answer(mrOk);
        ASSERT_TRUE(TypeCell(f, c.Row, c.Column, QString::fromLatin1(c.Text))) << c.Name;
        ASSERT_EQ(Dialogs.Messages().size(), shown + 1) << c.Name;
        EXPECT_EQ(Dialogs.Messages().last(), c.Message) << c.Name;
        ASSERT_EQ(f->Module().LineCount(), 1) << c.Name;
        EXPECT_EQ(f->Module().Line(0).BrutoUnitPrice, C("6000")) << c.Name;
        EXPECT_TRUE(f->Module().Line(0).ItemDiscPC.isEmpty()) << c.Name;
    }
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColPrice), Amount("6000"));
    // The line as it stands is saved with Ctrl+S.
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(f->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select BRUTOUNITPRICE from ARINVDET")), C("6000"));
}

} // namespace
