/*
 * Writes extreme or malformed texts one after another into the first line of an invoice and logs
 * to stderr what the grid and the invoice module make of each. Every case works on the line as the
 * earlier ones left it, so the order of the table affects the logged figures. Only the preparation
 * and the final Ctrl+S are asserted; the results themselves are there to be read in the log.
 */
#include "SalesWindowsFixture.h"
namespace {
TEST_F(SalesWindowsTest, ProbeHostileCells)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    struct C2 { int col; QString text; };
    const C2 cases[] = {
        {TfrmSalesEntry::ColQuantity, QStringLiteral("99999999999999999999")},
        {TfrmSalesEntry::ColQuantity, QStringLiteral("0.00005")},
        {TfrmSalesEntry::ColQuantity, QStringLiteral("-1")},
        {TfrmSalesEntry::ColQuantity, QStringLiteral("1e3")},
        {TfrmSalesEntry::ColPrice, QStringLiteral("922337203685477.5807")},
        {TfrmSalesEntry::ColPrice, QStringLiteral("-5000")},
        {TfrmSalesEntry::ColDiscount, QString(300, QLatin1Char('1'))},
        {TfrmSalesEntry::ColDiscount, QStringLiteral("#6000")},
        {TfrmSalesEntry::ColDept, QString(60, QLatin1Char('D'))},
        {TfrmSalesEntry::ColProject, QString(60, QLatin1Char('P'))},
        {TfrmSalesEntry::ColDescription, QString(300, QLatin1Char('d'))},
        {TfrmSalesEntry::ColReserved1, QString(100, QLatin1Char('r'))},
    };
    for (const C2& c : cases) {
        // The count taken here lets the log tell a message raised by this case from one left by an
        // earlier case; with no new message it prints "-".
        const qsizetype before = Dialogs.Messages().size();
        Dialogs.Answer(mrOk);
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, c.col);
        QTableWidgetItem* it = f->DBGrid1->item(0, c.col);
        const bool shown = !f->DBGrid1->isColumnHidden(c.col);
        bool ok = true;
        // The text is set on the cell item directly, without an editor or keystrokes, so ok
        // reports only whether that assignment raised.
        try { if (it) it->setText(c.text); } catch (const std::exception& e) { ok = false; std::cerr << "RAISED " << e.what() << "\n"; }
        QTest::qWait(100);
        // Closes modal windows until none is left, since one still open would block the next case.
        while (QWidget* m = QApplication::activeModalWidget()) { std::cerr << "modal " << m->metaObject()->className() << "\n"; m->close(); QTest::qWait(50); }
        std::cerr << "col " << c.col << " shown " << shown << " '" << c.text.left(25).toStdString() << "' ok=" << ok << " msg=" << (Dialogs.Messages().size() > before ? Dialogs.Messages().last().left(120).toStdString() : std::string("-"))
                  << " | q=" << f->Module().Line(0).Quantity.ToString().toStdString() << " p=" << f->Module().Line(0).BrutoUnitPrice.ToString().toStdString()
                  << " d=" << f->Module().Line(0).ItemDiscPC.left(20).toStdString() << " ext=" << f->Module().Line(0).ExtAmount.ToString().toStdString()
                  << " desc=" << f->Module().Line(0).Description.size() << " total=" << f->lblTotInvoice->text().toStdString() << "\n";
    }
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    std::cerr << "save msg " << Dialogs.Messages().last().left(200).toStdString() << "\n";
    std::cerr << "db " << Text("select list(cast(INVOICEAMOUNT as varchar(30)), ' ') from ARINV").toStdString() << "\n";
}
}
