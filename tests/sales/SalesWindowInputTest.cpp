// What a clerk keys into the lines of the sales invoice window that a line cannot hold: a
// quantity finer than the four decimals a quantity keeps, a number grouped as the installation
// does not group, and a quantity and price whose amount is beyond what an amount can hold. Each
// is refused in a message box in the installation's language, never rounded or read otherwise
// without a word, and the line keeps what it had.

#include "SalesWindowsFixture.h"

namespace {

TEST_F(SalesWindowsTest, AQuantityOrAmountTheLineCannotHoldIsRefusedInTheClerksLanguage)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_EQ(f->Module().LineCount(), 1);
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("3")));
    ASSERT_EQ(f->Module().Line(0).Quantity, C("3"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();

    const TFormatSettings& fs = FormatSettings();
    const QString fine = QStringLiteral("0") + fs.DecimalSeparator + QStringLiteral("00001");
    const QString misgrouped = QStringLiteral("0") + fs.ThousandSeparator + QStringLiteral("00001");
    struct Case {
        const char* Name;
        int Column;
        QString Typed;
        QString Told;
    };
    const Case cases[] = {
        {"a quantity of five decimals", TfrmSalesEntry::ColQuantity, fine,
         QStringLiteral("'%1' memiliki lebih dari empat angka desimal").arg(fine)},
        {"a quantity grouped wrongly", TfrmSalesEntry::ColQuantity, misgrouped,
         Format(SalesFormText::NOT_A_NUMBER.Text(), {misgrouped})},
        // The line's amount past the largest the document rules take is their own refusal.
        {"a price whose line amount is out of range", TfrmSalesEntry::ColPrice,
         QStringLiteral("900") + fs.ThousandSeparator + QStringLiteral("000") + fs.ThousandSeparator +
             QStringLiteral("000") + fs.ThousandSeparator + QStringLiteral("000"),
         QStringLiteral("Batas 15 digit terlampaui")},
    };
    // The out-of-range amount comes of a large quantity the line takes.
    const QString large = QStringLiteral("900") + fs.ThousandSeparator + QStringLiteral("000") + fs.ThousandSeparator +
                          QStringLiteral("000");
    int told = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Column == TfrmSalesEntry::ColPrice) {
            ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, large));
            ASSERT_EQ(f->Module().Line(0).Quantity, C("900000000"));
        }
        const TARInvoiceLine before = f->Module().Line(0);
        Dialogs.Answer(mrOk);
        ASSERT_TRUE(TypeCell(f, 0, c.Column, c.Typed));
        ASSERT_EQ(Dialogs.Messages().size(), ++told);
        EXPECT_EQ(Dialogs.Messages().back(), c.Told);
        EXPECT_EQ(f->Module().Line(0).Quantity, before.Quantity);
        EXPECT_EQ(f->Module().Line(0).BrutoUnitPrice, before.BrutoUnitPrice);
        QTest::qWait(50);
        EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColQuantity), Amount(before.Quantity.ToString().toLatin1().constData()));
    }
}

} // namespace
