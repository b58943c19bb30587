// The keys of the sales invoice lines as a clerk uses them: a quantity the line refuses is told
// in a message box standing over the window, and what the clerk types after answering goes into
// the refused cell again, never into a field of the header.

#include "SalesWindowsFixture.h"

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

} // namespace
