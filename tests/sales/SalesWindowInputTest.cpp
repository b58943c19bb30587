// What a clerk keys into the lines of the sales invoice window that a line cannot hold: a
// quantity finer than the four decimals a quantity keeps, a number grouped as the installation
// does not group, and a quantity and price whose amount is beyond what an amount can hold. Each
// is refused in a message box in the installation's language, never rounded or read otherwise
// without a word, and the line keeps what it had. An amount beyond what an amount can hold is
// told as a line amount over the fifteen-digit limit.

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
    // Numbers as the installation writes them, here grouped as an Indonesian one groups them
    // ("." for thousands, "," for decimals), are read exactly, zeros past the fourth decimal too.
    {
        const TFormatSettings kept = fs;
        struct Restore {
            const TFormatSettings& Kept;
            ~Restore() { FormatSettings() = Kept; }
        } restore{kept};
        FormatSettings().ThousandSeparator = u'.';
        FormatSettings().DecimalSeparator = u',';
        for (const auto& [typed, quantity] : {std::pair{"1.234,5", "1234.5"}, std::pair{"1,5", "1.5"},
                                              std::pair{"1.000.000", "1000000"}, std::pair{"2,50000", "2.5"}}) {
            SCOPED_TRACE(typed);
            ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QString::fromLatin1(typed)));
            EXPECT_EQ(f->Module().Line(0).Quantity, C(quantity));
            EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        }
    }
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("3")));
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
