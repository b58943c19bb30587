// The sales invoice, sales order and quotation windows typed as a clerk types, on a new
// (Indonesian) installation: the customer picked with the keyboard, the item found through the
// item search opened from the grid, quantity, unit, price, discount, tax letter and warehouse
// keyed into the line, a refused value shown in a message box and never saved, the totals
// following each line, Ctrl+S with the cell editor still open, and the database read back;
// closing with unsaved lines asks; the saved invoice printed through its template, to screen
// and to PDF; an order made of a quotation and an invoice of an order.

#include "SalesWindowsFixture.h"
#include "support/ScopedPreferences.h"

#include "ui/ChooseForm.h"
#include "ui/QuoteHistoryForm.h"

#include <QtCore/QPointer>
#include <deque>
#include <map>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTreeWidget>

#include "sales/ARPaymentDM.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityText.h"

namespace {

// The clerk keys an invoice: the customer, an item found through the search opened from the
// grid with what was typed, the quantity, price, discount, a tax letter typed in lower case and
// the warehouse; a quantity that is no number is refused in a message box and the line keeps
// what it had; the totals follow each change; Ctrl+S saves with the quantity editor still open.
TEST_F(SalesWindowsTest, AClerkKeysAnInvoiceThroughTheItemSearchAndSavesWithTheEditorOpen)
{
    TfrmARInvoice* f = OpenInvoice();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Faktur Penjualan Baru"));
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblCustomer"))->text(), QStringLiteral("Pelanggan"));
    EXPECT_EQ(f->btnSave->text(), QStringLiteral("&Simpan"));
    EXPECT_EQ(f->DBGrid1->horizontalHeaderItem(TfrmSalesEntry::ColPrice)->text(), QStringLiteral("Harga Satuan"));
    EXPECT_EQ(f->PageControl1->tabText(1), QStringLiteral("Pakai Uang Muka"));
    const QString number = f->edtNumber->text();
    EXPECT_FALSE(number.isEmpty());
    ASSERT_TRUE(PickCustomer(f));
    EXPECT_EQ(f->Module().Header().CustomerID, Customer);

    // The item search opens with what was typed; the clerk looks the item up by its description.
    testsupport::ItemSearchClerk search(QStringLiteral("Sem"), true);
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Se")).Key(Qt::Key_I, Qt::ControlModifier).Type(8000));
    search.Stop();
    EXPECT_TRUE(search.Searched);
    EXPECT_EQ(search.Started, QStringLiteral("Se"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(f->Module().LineCount(), 1);
    EXPECT_EQ(f->Module().Line(0).ItemNo, QStringLiteral("A"));
    // The clerk goes on in the column right of the item's.
    EXPECT_EQ(f->DBGrid1->currentColumn(), int(TfrmSalesEntry::ColDescription));
    EXPECT_EQ(f->lblSubTotalValue->text(), Amount("5000"));   // one at the item's price

    // Quantity, over the unit, the price and the discount; the tax letter upper-cased, a letter
    // that is no tax code not taken.
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("4"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("6000"))
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("10"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Delete)
                    .Text(QStringLiteral("pz"))
                    .Key(Qt::Key_Tab)
                    .Type(8000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(f->Module().Line(0).Quantity, C("4"));
    EXPECT_EQ(f->Module().Line(0).BrutoUnitPrice, C("6000"));
    EXPECT_EQ(f->Module().Line(0).ItemDiscPC, QStringLiteral("10"));
    EXPECT_EQ(f->Module().Line(0).TaxCodes, QStringLiteral("P"));
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColAmount), Amount("21600"));
    EXPECT_EQ(f->lblSubTotalValue->text(), Amount("21600"));
    EXPECT_EQ(f->lblTax1->text(), QStringLiteral("PPN 10%"));
    EXPECT_EQ(f->lblTax1Amount->text(), Amount("2160"));
    EXPECT_EQ(f->lblTotInvoice->text(), Amount("23760"));

    // The warehouse is chosen from its list.
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColWarehouse);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Text(QStringLiteral("Pu")).Key(Qt::Key_Tab).Type(5000));
    EXPECT_EQ(f->Module().LineWarehouse(0), MainWarehouse);   // where its goods leave from
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColWarehouse), QStringLiteral("Pusat"));

    // A quantity that is no number: refused with its message, the line keeps 4.
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("x1")));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(SalesFormText::NOT_A_NUMBER.Text(), {QStringLiteral("x1")}));
    EXPECT_EQ(f->Module().Line(0).Quantity, C("4"));
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColQuantity), Amount("4"));

    // Five, saved with Ctrl+S while the editor still holds it.
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("5"), Qt::Key_S, Qt::ControlModifier));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(f->Module().IsNewDocument());
    EXPECT_FALSE(f->Module().IsModified());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Faktur Penjualan ") + number);
    EXPECT_EQ(Text(QStringLiteral("select INVOICENO from ARINV")), number);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVDET")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARINVDET")), C("5"));
    EXPECT_EQ(Read(QStringLiteral("select BRUTOUNITPRICE from ARINVDET")), C("6000"));
    EXPECT_EQ(Text(QStringLiteral("select ITEMDISCPC || '|' || TAXCODES || '|' || ITEMUNIT from ARINVDET")),
              QStringLiteral("10|P|PCS"));
    EXPECT_EQ(Read(QStringLiteral("select WAREHOUSEID from ARINVDET")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select CUSTOMERID from ARINV")), C("10"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARINV")), C("29700"));   // 27,000 and its tax 2,700
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARINV")), C("29700"));
    EXPECT_EQ(f->lblTotInvoice->text(), Amount("29700"));
    EXPECT_TRUE(UnbalancedJournals().empty());
    // The footer of a stored invoice tells what it still owes.
    EXPECT_TRUE(f->LblFooter->text().startsWith(SalesFormText::BALANCE.Text() + QLatin1Char(' ') + Amount("29700")))
        << f->LblFooter->text().toStdString();
    ShotOfWindow(f, "sales-invoice");
}

// The server refuses the commit of the invoice the clerk typed: Ctrl+S tells the error in a
// message box and the window stays with the invoice as typed, nothing of it stored. Refused
// again after the clerk keyed another quantity (Ctrl+S with the editor open), then Ctrl+S
// stores it once, under the number the window showed, with the quantity last keyed.
TEST_F(SalesWindowsTest, AnInvoiceWhoseCommitIsRefusedIsStoredOnceByTheNextCtrlS)
{
    testsupport::CreateCommitRefusal(*Db);
    TfrmARInvoice* f = OpenInvoice();
    const QString number = f->edtNumber->text();
    const QString newCaption = f->windowTitle();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("3")));
    auto nothingStored = [&] {
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), C("0"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVDET")), C("0"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ITEMHIST where TXTYPE = 'S'")), C("0"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from GLHIST")), C("0"));
    };

    RefuseTwoSaves(f, number, newCaption, nothingStored);
    if (HasFatalFailure())
        return;

    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(f->Module().IsNewDocument());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Faktur Penjualan ") + number);
    EXPECT_EQ(Text(QStringLiteral("select INVOICENO from ARINV")), number);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVDET")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARINVDET")), C("4"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where TXTYPE = 'S'")), C("-4"));
    EXPECT_EQ(Read(QStringLiteral("select count(distinct GLHISTID) from GLHIST")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARINV")), f->Module().Header().InvoiceAmount);
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The unit comes from the item's own units; a second line keyed by its item number; deleting a
// line with Ctrl+Del after the question; the totals follow.
TEST_F(SalesWindowsTest, TheUnitIsPickedFromTheItemsUnitsAndTheTotalsFollowTheLines)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Tab).Type(5000));
    ASSERT_EQ(f->Module().LineCount(), 1);
    EXPECT_EQ(f->DBGrid1->currentColumn(), int(TfrmSalesEntry::ColUnit));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Type(3000));
    auto* pick = f->DBGrid1->findChild<QComboBox*>(QStringLiteral("cbUnitPick"));
    ASSERT_TRUE(pick);
    QStringList units;
    for (int i = 0; i < pick->count(); ++i)
        units << pick->itemText(i);
    EXPECT_EQ(units, (QStringList{QStringLiteral("PCS"), QStringLiteral("BOX")}));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(f->Module().Line(0).ItemUnit, QStringLiteral("BOX"));
    const Currency boxAmount = f->Module().Line(0).ExtAmount;
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColAmount), FormatFloat(QStringLiteral("#,##0.####"), boxAmount.ToDouble()));
    ASSERT_TRUE(TypeCell(f, 1, TfrmSalesEntry::ColItem, QStringLiteral("B")));
    ASSERT_TRUE(TypeCell(f, 1, TfrmSalesEntry::ColQuantity, QStringLiteral("3")));
    ASSERT_EQ(f->Module().LineCount(), 2);
    EXPECT_EQ(f->lblSubTotalValue->text(), FormatFloat(QStringLiteral("#,##0.####"), (boxAmount + C("6000")).ToDouble()));
    // Ctrl+Del asks first; No keeps the line, Yes deletes it.
    f->DBGrid1->setCurrentCell(1, TfrmSalesEntry::ColQuantity);
    Dialogs.Answer(mrNo);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(f->Module().LineCount(), 2);
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(f->Module().LineCount(), 1);
    EXPECT_EQ(f->lblSubTotalValue->text(), FormatFloat(QStringLiteral("#,##0.####"), boxAmount.ToDouble()));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Text(QStringLiteral("select ITEMUNIT from ARINVDET")), QStringLiteral("BOX"));
    EXPECT_EQ(Read(QStringLiteral("select UNITRATIO from ARINVDET")), C("10"));
}

// Closing with unsaved lines asks: Cancel stays with the lines, No closes and keeps nothing, and
// on a new window Yes saves before closing.
TEST_F(SalesWindowsTest, ClosingWithUnsavedLinesAsks)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2")));
    Dialogs.Answer(mrCancel);
    EXPECT_FALSE(f->close());
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], ProjectResourceString::MSG_CONFIRM_SAVE.Text());
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Module().LineCount(), 1);
    Dialogs.Answer(mrNo);
    EXPECT_TRUE(f->close());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), C("0"));
    Form.reset();

    f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    // Closing with the quantity editor still open hands the quantity over first.
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("3")).Type(3000));
    Dialogs.Answer(mrYes);
    EXPECT_TRUE(f->close());
    EXPECT_EQ(Dialogs.Messages().size(), 3) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARINVDET")), C("3"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARINV")), C("16500"));
}

// Closing with unsaved lines, Yes, and the save refused (the customer's credit limit): the
// refusal is told in the window's language, whole, and the window stays with its lines.
TEST_F(SalesWindowsTest, ClosingWithASaveRefusedStaysWithTheLines)
{
    Exec(QStringLiteral("update PERSONDATA set CREDITLIMIT = 1 where ID = 10"));
    Commit();
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2")));
    Dialogs.Answer(mrYes);
    Dialogs.Answer(mrOk);
    EXPECT_FALSE(f->close());
    EXPECT_EQ(Dialogs.Messages(), (QStringList{ProjectResourceString::MSG_CONFIRM_SAVE.Text(),
                                               QStringLiteral("Batas Kredit Pelanggan terlampaui")}));
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->Module().LineCount(), 1);
    EXPECT_EQ(f->Module().Line(0).Quantity, C("2"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), C("0"));
    Dialogs.Answer(mrNo);
    EXPECT_TRUE(f->close());
}

// A header field still being typed when the clerk presses Ctrl+S or closes the window: its value
// is saved, or refused with its message and nothing saved. A date that is no date is never
// passed over for the one the document had.
TEST_F(SalesWindowsTest, AHeaderFieldStillBeingTypedIsSavedOrRefused)
{
    // The messages shown since the last look.
    qsizetype seen = 0;
    const auto shown = [&] {
        const QStringList all = Dialogs.Messages();
        const QStringList recent = all.mid(seen);
        seen = all.size();
        return recent;
    };
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    const TDateTime date = f->Module().Header().InvoiceDate;
    for (const QString& typed : {QStringLiteral("32/13/2026"), QString()}) {
        f->edtDate->setFocus();
        f->edtDate->selectAll();
        Dialogs.Answer(mrOk);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Text(typed).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        EXPECT_EQ(shown(), QStringList{ProjectResourceString::MSG_INVALID_DATE.Text()}) << typed.toStdString();
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), C("0")) << typed.toStdString();
        EXPECT_EQ(f->Module().Header().InvoiceDate.Value(), date.Value());
        EXPECT_TRUE(f->edtDate->IsValidDate() && !f->edtDate->IsEmpty());
        EXPECT_EQ(f->edtDate->Date().Value(), date.Value());
    }
    // The purchase order number typed and Ctrl+S at once.
    f->edtPONo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("PO-'77\"")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(Text(QStringLiteral("select PURCHASEORDERNO from ARINV")), QStringLiteral("PO-'77\""));
    EXPECT_EQ(f->edtPONo->text(), QStringLiteral("PO-'77\""));
    // Changed on the stored invoice and the window closed: the close asks, Yes saves it.
    f->edtPONo->setFocus();
    f->edtPONo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("PO-78")).Type(3000));
    Dialogs.Answer(mrYes);
    EXPECT_TRUE(f->close());
    EXPECT_EQ(shown(), QStringList{ProjectResourceString::MSG_CONFIRM_SAVE.Text()});
    EXPECT_EQ(Text(QStringLiteral("select PURCHASEORDERNO from ARINV")), QStringLiteral("PO-78"));
    Form.reset();
    shown();

    // The order's own header fields: the down payment and the purchase order number typed and
    // saved with Ctrl+S; a down payment or ship date that is no value refused, nothing saved.
    auto* order = Show(std::make_unique<TfrmSalesOrder>(nullptr, Db.get(), 1, -1));
    ASSERT_TRUE(PickCustomer(order));
    ASSERT_TRUE(TypeCell(order, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    struct Refused {
        QLineEdit* Field;
        QString Typed, Message;
    };
    for (const Refused& r : {Refused{order->editShipDate, QStringLiteral("99/99/2026"), ProjectResourceString::MSG_INVALID_DATE.Text()},
                             Refused{order->edtDP, QStringLiteral("1x0"),
                                     Format(SalesFormText::NOT_A_NUMBER.Text(), {QStringLiteral("1x0")})}}) {
        r.Field->setFocus();
        r.Field->selectAll();
        Dialogs.Answer(mrOk);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Text(r.Typed).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        EXPECT_EQ(shown(), QStringList{r.Message}) << r.Typed.toStdString();
        EXPECT_EQ(Read(QStringLiteral("select count(*) from SO")), C("0")) << r.Typed.toStdString();
    }
    order->edtPONo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("PO-9")).Type(3000));
    order->edtDP->setFocus();
    order->edtDP->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1000")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(shown(), QStringList());
    EXPECT_EQ(Read(QStringLiteral("select DP from SO")), C("1000"));
    EXPECT_EQ(Text(QStringLiteral("select PONO from SO")), QStringLiteral("PO-9"));
}

// Preview saves the invoice and prints it through its template: the pages carry the invoice
// number, its amounts and the amount in words, and the preview saves them as a PDF whose text
// carries them too.
TEST_F(SalesWindowsTest, PreviewSavesTheInvoiceAndPrintsItThroughItsTemplate)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Commit();
    TfrmARInvoice* f = OpenInvoice();
    EXPECT_GT(f->Module().Header().TemplateID, 0);
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("3")));
    QStringList printed;
    int prints = 0;
    SetInventoryPrintHook([&](TfrxReport& r, bool preview) {
        ++prints;
        EXPECT_TRUE(preview);
        printed = PrintedTexts(r);
    });
    f->PriviewButton->click();
    SetInventoryPrintHook({});
    ASSERT_EQ(prints, 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(f->Module().IsNewDocument());
    const QString number = Text(QStringLiteral("select INVOICENO from ARINV"));
    ASSERT_FALSE(number.isEmpty());
    const QString all = printed.join(u'\n');
    EXPECT_TRUE(all.contains(number)) << all.toStdString();
    EXPECT_TRUE(all.contains(Amount("16500"))) << all.toStdString();
    // The amount in words, in the installation's language.
    EXPECT_TRUE(all.contains(QStringLiteral("enam belas ribu lima ratus"), Qt::CaseInsensitive)) << all.toStdString();
    QWidget* preview = testsupport::ShownPreview();
    ASSERT_TRUE(preview);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("invoice.pdf"));
    ASSERT_TRUE(testsupport::SavePreviewPdf(preview, pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    file.close();
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        ASSERT_TRUE(p.waitForFinished(20000));
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        EXPECT_TRUE(text.contains(number)) << text.toStdString();
        EXPECT_TRUE(text.contains(Amount("16500"))) << text.toStdString();
        EXPECT_TRUE(text.simplified().contains(QStringLiteral("enam belas ribu lima ratus"), Qt::CaseInsensitive))
            << text.toStdString();
    }
    preview->close();
}

// The Sales Receipt action asks the invoice's settlement: a fully paid invoice is refused.
TEST_F(SalesWindowsTest, TheReceiptActionRefusesAnInvoiceThatOwesNothing)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("1"), Qt::Key_S, Qt::ControlModifier));
    const int id = f->Module().Header().ARInvoiceID;
    ASSERT_GT(id, 0);
    // What a receipt would leave: nothing owed in the invoice's own currency, fiscal owing left.
    Exec(QStringLiteral("update ARINV set OWING = 0, OWINGDC = 100, PAIDAMOUNT = 5500 where ARINVOICEID = %1").arg(id));
    Commit();
    // A clerk without the right to create receipts is refused before anything is read.
    Dialogs.Answer(mrOk);
    f->btnPay->click();
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], ProjectResourceString::MSG_CANNOT_INSERT.Text() + SalesFormText::SALES_RECEIPT.Text());
    Exec(QStringLiteral("update USERS set CASHRECEIVEC = 1 where USERID = 1"));
    Commit();
    Dialogs.Answer(mrOk);
    f->btnPay->click();
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[1], SalesFormText::NO_INVOICE_OWING.Text());
    // The fiscal receipt finds the fiscal owing: no refusal.
    f->popFiscalCR->trigger();
    EXPECT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(f->InvoiceButton->text(), f->popFiscalCR->text().remove(QLatin1Char('&')));
    // The summary and the settlement read the same afresh.
    TNvSettlementRegFactory factory;
    auto settlement = factory.CreateARSettlement();
    TIBTransaction t;
    t.SetDefaultDatabase(Db.get());
    t.StartTransaction();
    settlement->SetTransaction(&t);
    settlement->SetInvoiceID(id);
    settlement->LoadSummary();
    EXPECT_FALSE(settlement->HasOwing());
    EXPECT_TRUE(settlement->HasOwingDC());
    EXPECT_TRUE(settlement->Summary().IsHomeCurrency);
    EXPECT_EQ(settlement->Summary().PaidAmount, C("5500"));
    t.Commit();
}

// The order window: the customer and a line keyed, the down payment shown in the footer, saved
// with Ctrl+S; then an invoice window handed the order's number takes its open lines.
TEST_F(SalesWindowsTest, AClerkKeysAnOrderAndAnInvoiceTakesItsLines)
{
    auto* f = Show(std::make_unique<TfrmSalesOrder>(nullptr, Db.get(), 1, -1));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Pesanan Penjualan Baru"));
    EXPECT_EQ(f->chkClosed->text(), QStringLiteral("Di&tutup"));
    // The one who orders: its caption, the customer box it names.
    {
        auto* orderBy = f->findChild<QLabel*>(QStringLiteral("lblOrderBy"));
        ASSERT_TRUE(orderBy);
        EXPECT_EQ(orderBy->text(), QStringLiteral("&Dipesan oleh:"));
        EXPECT_EQ(orderBy->buddy(), f->cboCustomer);
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblCustomer")), nullptr);
    }
    const QString number = f->edtNumber->text();
    ASSERT_TRUE(PickCustomer(f));
    EXPECT_EQ(f->Module().Header().CustomerID, Customer);
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("3"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("5000"))
                    .Key(Qt::Key_Tab)
                    .Text(QStringLiteral("#500"))
                    .Type(5000));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(f->Module().IsNewDocument());
    EXPECT_EQ(Text(QStringLiteral("select SONO from SO")), number);
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from SODET")), C("3"));
    EXPECT_EQ(Text(QStringLiteral("select DISCPC from SODET")), QStringLiteral("#500"));
    // "#500" takes 500 off each of the three.
    EXPECT_EQ(Read(QStringLiteral("select INVAMOUNT from SO")), C("13500"));
    EXPECT_EQ(f->lblTotInvoice->text(), Amount("14850"));
    EXPECT_TRUE(f->LblFooter->text().startsWith(SalesFormText::DOWN_PAYMENT.Text())) << f->LblFooter->text().toStdString();
    ShotOfWindow(f, "sales-order");
    Form.reset();

    // The invoice opened for the order takes the order's header values with its lines.
    Exec(QStringLiteral("update SO set DESCRIPTION = 'Pesanan semen'"));
    Commit();
    TfrmARInvoice* invoice = OpenInvoice();
    invoice->setProperty("CustomerID", Customer);
    invoice->setProperty("SONumber", number);
    invoice->ApplyPageParams();
    ASSERT_EQ(invoice->Module().LineCount(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(invoice->Module().Header().Description, QStringLiteral("Pesanan semen"));
    EXPECT_GT(invoice->Module().Line(0).SOID, 0);
    EXPECT_EQ(invoice->Module().Line(0).Quantity, C("3"));
    EXPECT_EQ(Cell(invoice, 0, TfrmSalesEntry::ColItem), QStringLiteral("A"));
    // A line taken from the order keeps its item: the cell cannot be typed into.
    EXPECT_FALSE(invoice->DBGrid1->item(0, TfrmSalesEntry::ColItem)->flags() & Qt::ItemIsEditable);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_FALSE(invoice->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVDET where SOID is not null")), C("1"));
}

// The server refuses the commit of the order the clerk typed: Ctrl+S tells the error in a
// message box and the window stays with the order as typed, nothing of it stored. The clerk
// keys another quantity and saves with the editor open: refused again; then Ctrl+S stores it
// once, under the number the window showed, with the quantity last keyed.
TEST_F(SalesWindowsTest, AnOrderWhoseCommitIsRefusedIsStoredOnceByTheNextCtrlS)
{
    testsupport::CreateCommitRefusal(*Db);
    auto* f = Show(std::make_unique<TfrmSalesOrder>(nullptr, Db.get(), 1, -1));
    const QString number = f->edtNumber->text();
    const QString newCaption = f->windowTitle();
    const QString nextNumber = QStringLiteral("select coalesce(max(NEXTNUMBER), '') from NEXTINVOICENUMBER where MODULEID = 3");
    const QString nextBefore = Text(nextNumber);
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("3")));
    auto nothingStored = [&] {
        EXPECT_EQ(Read(QStringLiteral("select count(*) from SO")), C("0"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from SODET")), C("0"));
        EXPECT_EQ(Text(nextNumber), nextBefore);
    };

    RefuseTwoSaves(f, number, newCaption, nothingStored);
    if (HasFatalFailure())
        return;

    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(f->Module().IsNewDocument());
    EXPECT_EQ(Text(QStringLiteral("select SONO from SO")), number);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SODET")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from SODET")), C("4"));
    EXPECT_EQ(Text(nextNumber), NextDocumentNumber(number));
}

// The quotation window: keyed and saved; an order window handed the quotation's number takes
// its lines; a closed quotation refuses to make another document.
TEST_F(SalesWindowsTest, AClerkKeysAQuotationAndAnOrderIsMadeOfIt)
{
    auto* f = Show(std::make_unique<TfrmQuotation>(nullptr, Db.get(), 1, -1));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Penawaran Penjualan Baru"));
    // The one who orders: its caption, the customer box it names.
    {
        auto* orderBy = f->findChild<QLabel*>(QStringLiteral("lblOrderBy"));
        ASSERT_TRUE(orderBy);
        EXPECT_EQ(orderBy->text(), QStringLiteral("&Dipesan oleh:"));
        EXPECT_EQ(orderBy->buddy(), f->cboCustomer);
        EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblCustomer")), nullptr);
    }
    {
        auto* quoteTo = f->findChild<QLabel*>(QStringLiteral("lblQuoteTo"));
        ASSERT_TRUE(quoteTo);
        EXPECT_EQ(quoteTo->text(), QStringLiteral("Penawaran &Kepada:"));
        EXPECT_EQ(quoteTo->buddy(), f->memoShiptoAddress);
    }
    const QString number = f->edtNumber->text();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("B")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("7")));
    EXPECT_EQ(f->lblSubTotalValue->text(), Amount("14000"));
    // A refused price: the message box, and the line keeps its price.
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColPrice, QStringLiteral("1.2.3")));
    EXPECT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(f->Module().Line(0).UnitPrice, C("2000"));
    f->edtDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Penawaran pasir")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_FALSE(f->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Text(QStringLiteral("select QUOTENO || '|' || DESCRIPTION from QUOTATION")), number + QStringLiteral("|Penawaran pasir"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from QUOTATIONDET")), C("7"));
    EXPECT_EQ(Read(QStringLiteral("select UNITPRICE from QUOTATIONDET")), C("2000"));
    ShotOfWindow(f, "sales-quotation");
    Form.reset();

    auto* order = Show(std::make_unique<TfrmSalesOrder>(nullptr, Db.get(), 1, -1));
    order->setProperty("CustomerID", Customer);
    order->setProperty("QuoteNumber", number);
    order->ApplyPageParams();
    ASSERT_EQ(order->Module().LineCount(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(order->Module().Line(0).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(order->lblSubTotalValue->text(), Amount("14000"));
    // The order takes 5 of the 7: the quotation is left open, not proceeded.
    ASSERT_TRUE(TypeCell(order, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("5")));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SODET where QUOTEID is not null")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select coalesce(PROCEED, 0) from QUOTATION")), C("0"));
    Form.reset();

    // Closed: nothing more can be made of it.
    const int quoteID = Text(QStringLiteral("select QUOTEID from QUOTATION")).toInt();
    f = Show(std::make_unique<TfrmQuotation>(nullptr, Db.get(), 1, quoteID));
    // Ctrl+B on its line: the order made from that line, in the pop-up named after the line's item.
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_B, Qt::ControlModifier).Type(5000));
    {
        QPointer<TfrmQuoteHistory> history = THistoryPopup::Find<TfrmQuoteHistory>("frmQuoteHistory");
        ASSERT_TRUE(history);
        ASSERT_EQ(history->RowCount(), 1);
        EXPECT_EQ(history->Cell(0, 2), Text(QStringLiteral("select SONO from SO")));
        EXPECT_EQ(history->RowSource(0), 1);
        EXPECT_TRUE(history->Caption().contains(number + QStringLiteral(" \"B\""))) << history->Caption().toStdString();
        history->close();
    }
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // The quotation an order took from asks before it is changed.
    Dialogs.Answer(mrYes);
    f->chkClosed->click();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    const int before = Dialogs.Messages().size();
    Dialogs.Answer(mrOk);
    f->popMakeInvoice->actions().value(0)->trigger();
    QCoreApplication::processEvents();
    ASSERT_EQ(Dialogs.Messages().size(), before + 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages().last(), Format(SalesFormText::ORDER_ALREADY_CLOSED.Text(), {number}));
}

// Ctrl+O on a line whose item keeps serial numbers lists the item's numbers; the ticked ones go
// with the line, and opening the list again shows them ticked.
TEST_F(SalesWindowsTest, CtrlOTicksTheSerialNumbersTheLineSells)
{
    Exec(QStringLiteral("update ITEM set MANAGESN = 1 where ITEMNO = 'A'"));
    for (int i = 1; i <= 3; ++i)
        Exec(QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO) values (%1, 'SN-%1', 'A')").arg(i));
    Commit();
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2")));
    QStringList listed, ticked;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* choose = qobject_cast<TfrmChooseInvoice*>(QApplication::activeModalWidget());
        if (!choose || !choose->isVisible())
            return;
        listed.clear();
        ticked.clear();
        for (int i = 0; i < choose->RowCount(); ++i) {
            listed << choose->Cell(i, 0);
            if (choose->Ticked(i))
                ticked << choose->Cell(i, 0);
        }
        if (ticked.isEmpty()) {
            choose->SetTicked(0, true);
            choose->SetTicked(2, true);
        }
        choose->BitBtn1->click();
    });
    watcher.start(50);
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("SN-1"), QStringLiteral("SN-2"), QStringLiteral("SN-3")}));
    ASSERT_EQ(f->Module().Line(0).Serials.size(), 2u);
    EXPECT_EQ(f->Module().Line(0).Serials[0].SerialNumber, QStringLiteral("SN-1"));
    EXPECT_EQ(f->Module().Line(0).Serials[1].SNID, 3);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000));
    watcher.stop();
    EXPECT_EQ(ticked, (QStringList{QStringLiteral("SN-1"), QStringLiteral("SN-3")}));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}

// Leaving a changed line of an item with serial numbers that has fewer numbers than it sells. A
// forced line tells the clerk what it wants and opens the entry by itself; still short, it says
// so and keeps the clerk on the line. One that is not forced asks first, while the company wants
// the warning: Yes opens the entry and keeps the clerk on the line, No lets him go on. Moving
// over a line without changing it asks nothing.
TEST_F(SalesWindowsTest, LeavingALineShortOfSerialNumbersOpensTheEntry)
{
    using namespace ProjectResourceString;
    const testsupport::ScopedPreferences preferences(Q());
    GetPreferenceData()->WarnSerialNumberNotSet = true;
    Exec(QStringLiteral("update ITEM set MANAGESN = 1 where ITEMNO in ('A', 'B')"));
    Exec(QStringLiteral("update ITEM set FORCESN = 1 where ITEMNO = 'A'"));
    for (int i = 1; i <= 3; ++i)
        Exec(QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO) values (%1, 'SN-%1', 'A')").arg(i));
    for (int i = 4; i <= 6; ++i)
        Exec(QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO) values (%1, 'SN-%1', 'B')").arg(i));
    Commit();
    // Each opening of the entry ticks the next rows of the list and answers OK.
    std::deque<QList<int>> ticks;
    int openings = 0;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* choose = qobject_cast<TfrmChooseInvoice*>(QApplication::activeModalWidget());
        if (!choose || !choose->isVisible() || ticks.empty())
            return;
        for (int i = 0; i < choose->RowCount(); ++i)
            choose->SetTicked(i, ticks.front().contains(i));
        ticks.pop_front();
        ++openings;
        choose->BitBtn1->click();
    });
    watcher.start(50);
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    const auto leave = [&](int key, int openedBefore) {
        f->DBGrid1->setFocus();
        if (!ClerkKeyboard().Key(key).Type(5000))
            return false;
        WaitFor([&] { return openings > openedBefore || ticks.empty(); }, 5000);
        QCoreApplication::processEvents();
        return true;
    };
    const QString wanting = Format(STR_MUSTHAVESERIALNUMBER.Text() + QLatin1Char('\r') + STR_SELECTSERIALNUMBERQTY.Text(),
                                   {QStringLiteral("A"), 2});
    const QString incomplete = Format(MSG_SNHASNOTCOMPLETELYENTERED.Text(), {QStringLiteral("A")});
    const QString question = Format(MSG_WARNSNHASNOTCOMPLETELYENTERED.Text(), {QStringLiteral("B")});

    // Forced: one number of two, then two.
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2")));
    ticks = {{0}};
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(leave(Qt::Key_Down, 0));
    EXPECT_EQ(openings, 1);
    EXPECT_EQ(Dialogs.Messages(), (QStringList{wanting, incomplete}));
    EXPECT_EQ(f->DBGrid1->currentRow(), 0);
    ASSERT_EQ(f->Module().Line(0).Serials.size(), 1u);
    ticks = {{0, 1}};
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(leave(Qt::Key_Down, 1));
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(Dialogs.Messages(), (QStringList{wanting, incomplete, wanting}));
    EXPECT_EQ(f->Module().Line(0).Serials.size(), 2u);
    EXPECT_EQ(f->DBGrid1->currentRow(), 1);

    // Not forced: Yes completes them (one of three), the next leaving answers No.
    ASSERT_TRUE(TypeCell(f, 1, TfrmSalesEntry::ColItem, QStringLiteral("B")));
    ASSERT_TRUE(TypeCell(f, 1, TfrmSalesEntry::ColQuantity, QStringLiteral("3")));
    ticks = {{0}};
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(leave(Qt::Key_Up, 2));
    EXPECT_EQ(openings, 3);
    ASSERT_EQ(Dialogs.Questions().size(), 4u);
    EXPECT_EQ(Dialogs.Questions().back().message, question);
    EXPECT_EQ(Dialogs.Questions().back().buttons, TMsgDlgButtons(mbYes | mbNo));
    EXPECT_EQ(f->DBGrid1->currentRow(), 1);
    EXPECT_EQ(f->Module().Line(1).Serials.size(), 1u);
    Dialogs.Answer(mrNo);
    ASSERT_TRUE(leave(Qt::Key_Up, 3));
    EXPECT_EQ(openings, 3);
    ASSERT_EQ(Dialogs.Questions().size(), 5u);
    EXPECT_EQ(Dialogs.Questions().back().message, question);
    EXPECT_EQ(f->DBGrid1->currentRow(), 0);
    EXPECT_EQ(f->Module().Line(1).Serials.size(), 1u);

    // Numbers chosen with Ctrl+O change the line too: still short, leaving it asks again.
    ASSERT_TRUE(leave(Qt::Key_Down, 3));
    EXPECT_EQ(Dialogs.Questions().size(), 5u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ticks = {{0, 1}};
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000));
    ASSERT_TRUE(WaitFor([&] { return openings == 4; }, 5000));
    EXPECT_EQ(f->Module().Line(1).Serials.size(), 2u);
    Dialogs.Answer(mrNo);
    ASSERT_TRUE(leave(Qt::Key_Up, 4));
    ASSERT_EQ(Dialogs.Questions().size(), 6u);
    EXPECT_EQ(Dialogs.Questions().back().message, question);

    // Over both lines and back, nothing changed: nothing is asked.
    ASSERT_TRUE(leave(Qt::Key_Down, 4));
    ASSERT_TRUE(leave(Qt::Key_Up, 4));
    watcher.stop();
    EXPECT_EQ(Dialogs.Questions().size(), 6u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(openings, 4);
}

// A batch item: the quantity the line takes of a batch is typed into the list in brackets. A
// batch giving more than the line sells is refused in a message box and the line keeps no
// number; the quantity the line sells goes out with it when the invoice is saved.
TEST_F(SalesWindowsTest, ABatchQuantityAboveTheLineIsRefused)
{
    Exec(QStringLiteral("update ITEM set MANAGESN = 1, SERIALNUMBERTYPE = 2 where ITEMNO = 'A'"));
    Exec(QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (1, 'B-1', 'A', 2)"));
    Exec(QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (-7, 1, 10, 1)"));
    Commit();
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("5")));
    ASSERT_EQ(f->Module().Line(0).Quantity, C("5"));
    // The clerk ticks the batch, types the quantity into its brackets and answers OK.
    QString listed, typed;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* choose = qobject_cast<TfrmChooseInvoice*>(QApplication::activeModalWidget());
        if (!choose || !choose->isVisible() || typed.isEmpty())
            return;
        // The quantity typed into its column, as the clerk does with F2; on a busy machine the
        // editor may come a moment later, so it is looked for again on the next turn.
        QTreeWidget* list = choose->listInvoice;
        const auto shownEditor = [list]() -> QLineEdit* {
            for (QLineEdit* e : list->findChildren<QLineEdit*>())
                if (e->isVisible())
                    return e;
            return nullptr;
        };
        QLineEdit* editor = shownEditor();
        if (!editor) {
            if (!list->topLevelItem(0))
                return;
            listed = QStringList{choose->Cell(0, 0), choose->Cell(0, 1), choose->Cell(0, 2)}.join(QLatin1Char('|'));
            list->setFocus();
            list->setCurrentItem(list->topLevelItem(0), 2);
            QTest::keyClick(list, Qt::Key_F2);
            editor = shownEditor();
            if (!editor)
                return;
        }
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_Return);
        // The list takes what was typed once the editor has closed (Enter hands it over on the
        // next turn of the event loop), as it has long before the clerk reaches OK.
        if (!WaitFor([&] { return !shownEditor(); }, 10000))
            return;
        choose->SetTicked(0, true);
        typed.clear();
        choose->BitBtn1->click();
    });
    watcher.start(50);
    const auto batch = [&](const QString& quantity) {
        typed = quantity;
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColQuantity);
        return ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000);
    };
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(batch(QStringLiteral("6")));
    EXPECT_EQ(listed, QStringLiteral("B-1|") + Amount("10") + QStringLiteral("|1"));
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages().last(), ProjectResourceString::STR_SNMORETHANQTY.Text());
    EXPECT_TRUE(f->Module().Line(0).Serials.empty());

    ASSERT_TRUE(batch(QStringLiteral("5")));
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(f->Module().Line(0).Serials.size(), 1u);
    EXPECT_EQ(f->Module().Line(0).Serials[0].Quantity, C("5"));
    watcher.stop();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_FALSE(f->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from SNHISTORY where SNSIGN = -1")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from SNHISTORY where SNSIGN = -1 and SNID = 1")), C("5"));
}

// The footer lines: a new invoice shows only the term discount its terms suggest; a stored order
// its down payment, the part used and what is left, each followed by three blanks.
TEST_F(SalesWindowsTest, TheFooterTellsTheTermDiscountAndTheOrdersDownPayment)
{
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS) values (7, 'T2', '2', 10, 30)"));
    Commit();
    TdmARInvoice invoice(nullptr, false, 1, nullptr, Db.get());
    invoice.ConnectDatabase();
    invoice.OpenInvoice(-1);
    invoice.SetCustomerID(Customer);
    const int i = invoice.AppendLine(QStringLiteral("B"));
    invoice.SetLineTaxCodes(i, QString());
    invoice.SetLinePrice(i, C("1000"));
    invoice.SetTermsID(7);
    TNvARFooterInfo footer(invoice);
    EXPECT_EQ(footer.FooterText(true), SalesFormText::TERM_DISC.Text() + QStringLiteral(" 20   "));

    auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
    order->ConnectDatabase();
    order->OpenOrder(-1);
    order->SetCustomerID(Customer);
    order->SetLinePrice(order->AppendLine(QStringLiteral("A")), C("5000"));
    order->SaveAndCommit();
    const int soID = order->Header().ID;
    order.reset();
    Exec(QStringLiteral("update SO set DP = 500, DPUSED = 200 where SOID = %1").arg(soID));
    Commit();
    TdmSalesOrder stored(nullptr, 1, nullptr, Db.get());
    stored.ConnectDatabase();
    stored.OpenOrder(soID);
    TNvSOFooterInfo orderFooter(stored);
    EXPECT_EQ(orderFooter.GetText(), SalesFormText::DOWN_PAYMENT.Text() + QStringLiteral(" 500   ") +
                                         SalesFormText::DP_USED.Text() + QStringLiteral(" 200   ") +
                                         SalesFormText::AVAILABLE_DP.Text() + QStringLiteral(" 300   "));
}

// Lines and down payments taken from other documents of the customer through the Select menu:
// the order ticked in the list of its orders gives its open line, the down-payment invoice of
// that order ticked in the list of down payments shows on the "Use DP" page; saved, the invoice
// uses it.
TEST_F(SalesWindowsTest, TheSelectMenuTakesAnOrdersLinesAndItsDownPayment)
{
    Exec(QStringLiteral("update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'"));
    Commit();
    const BilledDownPayment billed = MakeDownPaymentInvoice();
    const int soID = billed.OrderID;
    const QString soNo = billed.OrderNo;
    const QString dpNo = billed.InvoiceNo;

    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    QStringList listed;
    QString tick;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* choose = qobject_cast<TfrmChooseInvoice*>(QApplication::activeModalWidget());
        if (!choose || !choose->isVisible())
            return;
        listed.clear();
        for (int k = 0; k < choose->RowCount(); ++k) {
            listed << choose->Cell(k, 0);
            if (choose->Cell(k, 0) == tick)
                choose->SetTicked(k, true);
        }
        choose->BitBtn1->click();
    });
    watcher.start(50);
    tick = soNo;
    f->PopSelectData->findChild<QAction*>(QStringLiteral("mnuSelectSO"))->trigger();
    EXPECT_EQ(listed, QStringList{soNo});
    ASSERT_EQ(f->Module().LineCount(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(f->Module().Line(0).SOID, soID);
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColItem), QStringLiteral("S"));
    tick = dpNo;
    f->PopSelectData->findChild<QAction*>(QStringLiteral("SelectDP1"))->trigger();
    watcher.stop();
    EXPECT_EQ(listed, QStringList{dpNo});
    ASSERT_EQ(f->Module().DPUseCount(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(f->dbgDPUsed->rowCount(), 1);
    EXPECT_EQ(f->dbgDPUsed->item(0, TfrmARInvoice::DPInvoiceNo)->text(), dpNo);
    EXPECT_EQ(f->dbgDPUsed->item(0, TfrmARInvoice::DPSONo)->text(), soNo);
    EXPECT_EQ(f->dbgDPUsed->item(0, TfrmARInvoice::DPTotal)->text(), Amount("550"));
    // The order's down payment was billed with its tax included.
    EXPECT_EQ(f->dbgDPUsed->item(0, TfrmARInvoice::DPInclusive)->text(), ProjectResourceString::SYES.Text());
    // The page names the down payments used and what they amount to.
    EXPECT_EQ(f->PageControl1->tabText(1), SalesFormText::DOWN_PAYMENT.Text() + QStringLiteral("   ") + Amount("550"));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // The amount used is typed on the "Use DP" page and saved with Ctrl+S while its editor is
    // still open.
    f->PageControl1->setCurrentWidget(f->dbgDPUsed);
    f->dbgDPUsed->setFocus();
    f->dbgDPUsed->setCurrentCell(0, TfrmARInvoice::DPTotal);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(QStringLiteral("300")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(f->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(f->Module().IsModified());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARDPDET d join ARINV a on a.ARINVOICEID = d.ARINVOICEID where "
                                  "a.INVOICENO = '%1' and coalesce(a.GETFROMOTHER, 0) <> 2").arg(f->Module().Header().InvoiceNo)),
              C("1"));
    EXPECT_EQ(Read(QStringLiteral("select sum(d.BRUTOUNITPRICE) from ARDPDET d join ARINV a on a.ARINVOICEID = d.ARINVOICEID where "
                                  "a.INVOICENO = '%1'").arg(f->Module().Header().InvoiceNo)),
              C("300"));
    EXPECT_EQ(f->dbgDPUsed->item(0, TfrmARInvoice::DPTotal)->text(), Amount("300"));
    EXPECT_EQ(f->PageControl1->tabText(1), SalesFormText::DOWN_PAYMENT.Text() + QStringLiteral("   ") + Amount("300"));
}

// Another user saved the stored invoice while it was open: the clerk's next change is refused
// with its message, the window shows the other's work throughout (the other lines and the
// header), and the clerk's save lays nothing stale over it.
TEST_F(SalesWindowsTest, AnInvoiceSavedMeanwhileByAnotherUserIsShownAndNotWrittenOver)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 1, TfrmSalesEntry::ColItem, QStringLiteral("B")));
    f->edtDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("mine")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(f->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int id = f->Module().Header().ARInvoiceID;
    {
        TdmARInvoice theirs(nullptr, false, 1, nullptr, Db.get());
        theirs.ConnectDatabase();
        theirs.OpenInvoice(id);
        theirs.SetDescription(QStringLiteral("theirs"));
        theirs.SetLineQuantity(1, C("7"));
        theirs.SaveAndCommit();
    }
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("4")));
    QTest::qWait(50);
    ASSERT_EQ(Dialogs.Messages(), QStringList{ProjectResourceString::MSG_TRANSACTIONHASCAHANGED.Text()});
    EXPECT_EQ(f->edtDescription->text(), QStringLiteral("theirs"));
    EXPECT_EQ(Cell(f, 1, TfrmSalesEntry::ColQuantity), Amount("7"));
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColQuantity), Amount("1"));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("4"), Qt::Key_S, Qt::ControlModifier));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Text(QStringLiteral("select DESCRIPTION from ARINV")), QStringLiteral("theirs"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARINVDET where ITEMNO = 'A'")), C("4"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARINVDET where ITEMNO = 'B'")), C("7"));
    EXPECT_EQ(f->lblTotInvoice->text(), Amount(QString::number((4 * 5000 + 7 * 2000) * 11 / 10).toLatin1().constData()));
}

// An invoice a receipt has paid: the clerk types a lower quantity and saves with Ctrl+S while the
// cell editor is open; the save is refused in a message box, the typed quantity stays in the
// window and the database keeps the paid invoice as it was.
TEST_F(SalesWindowsTest, APaidInvoiceIsNotLoweredBelowItsReceipt)
{
    Exec(QStringLiteral("update USERS set CASHRECEIVEC = 1, CASHRECEIVEE = 1 where USERID = 1"));
    Commit();
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2"), Qt::Key_S, Qt::ControlModifier));
    ASSERT_FALSE(f->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int id = f->Module().Header().ARInvoiceID;
    Form.reset();
    {
        auto other = testsupport::OpenCompany(Company.Path());
        TdmARPayment r(nullptr, other.get(), nullptr, -1, 1);
        r.OpenData();
        r.SetCustomerID(Customer);
        r.SetChequeDate(EncodeDate(2026, 3, 5));
        r.SetPaymentDate(EncodeDate(2026, 3, 5));
        r.SetInvoicePayment(id, C("8000"));
        r.SetChequeAmountToTotal();
        r.SaveAndCommit();
    }
    f = OpenInvoice(id);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("1"), Qt::Key_S, Qt::ControlModifier));
    ASSERT_EQ(Dialogs.Messages(), QStringList{Format(ARInvoiceText::BELOW_SETTLED.Text(), {Amount("8000")})});
    EXPECT_TRUE(Dialogs.Messages()[0].startsWith(QStringLiteral("Nilai faktur"))) << Dialogs.Messages()[0].toStdString();
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColQuantity), Amount("1"));
    EXPECT_EQ(f->lblTotInvoice->text(), Amount("5500"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARINVDET where ARINVOICEID = %1").arg(id)), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARINV where ARINVOICEID = %1").arg(id)), C("11000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(id)), C("3000"));
    // Corrected to what the receipt covers, it saves.
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColPrice, QStringLiteral("8000"), Qt::Key_S, Qt::ControlModifier));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARINV where ARINVOICEID = %1").arg(id)), C("8800"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(id)), C("800"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Freight charged on the invoice needs the account it is posted to: saved without one, the
// save is refused with its message and the account box comes into view; the clerk picks the
// account with the keyboard and Ctrl+S saves the freight, its account and the total shown.
TEST_F(SalesWindowsTest, FreightIsSavedWithTheAccountPickedBesideIt)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    EXPECT_FALSE(f->cboFreightAccount->isVisible());
    EXPECT_EQ(f->lblFreightAccount->text(), QStringLiteral("Akun Ongkos Angkut"));
    f->edtFreight->setFocus();
    f->edtFreight->selectAll();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1000")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), C("0"));
    EXPECT_TRUE(f->cboFreightAccount->isVisible());
    // Only leaf accounts that may carry freight are offered: no cash, bank or receivable.
    EXPECT_EQ(f->cboFreightAccount->findData(QString(Accounts::Cash)), -1);
    EXPECT_EQ(f->cboFreightAccount->findData(QString(Accounts::Receivable)), -1);
    EXPECT_EQ(f->cboFreightAccount->findData(QString(Accounts::CashAndBank)), -1);
    f->cboFreightAccount->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Freight")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(f->Module().IsNewDocument());
    EXPECT_EQ(Read(QStringLiteral("select FREIGHT from ARINV")), C("1000"));
    EXPECT_EQ(Text(QStringLiteral("select FREIGHTACCNT from ARINV")), QString(Accounts::FreightExpense));
    EXPECT_EQ(f->lblTotInvoice->text(), FormatFloat(QStringLiteral("#,##0.####"), Read(QStringLiteral("select INVOICEAMOUNT from ARINV")).ToDouble()));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT from ARINV")), C("6500"));
    EXPECT_TRUE(UnbalancedJournals().empty());
    ShotOfWindow(f, "sales-invoice-freight");
    // Delete on the account leaves the invoice without one: its save is refused again.
    f->cboFreightAccount->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    EXPECT_TRUE(f->Module().Header().FreightAccount.isEmpty());
    EXPECT_EQ(f->cboFreightAccount->currentIndex(), 0);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Text(QStringLiteral("select FREIGHTACCNT from ARINV")), QString(Accounts::FreightExpense));
}

// The number takes no apostrophe: typed, it is not taken; pasted, it is dropped when the number
// is handed over; Esc puts back the document's number.
TEST_F(SalesWindowsTest, TheNumberTakesNoApostropheAndEscPutsItBack)
{
    // The number is typed, as a new installation lets its clerks do.
    const testsupport::ScopedPreferences preferences(Db.get(), Tr.get());
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    const QString offered = f->edtNumber->text();
    f->edtNumber->setFocus();
    f->edtNumber->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("ZZ")).Key(Qt::Key_Escape).Type(3000));
    EXPECT_EQ(f->edtNumber->text(), offered);
    EXPECT_TRUE(f->isVisible());
    f->edtNumber->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("X'9")).Type(3000));
    EXPECT_EQ(f->edtNumber->text(), QStringLiteral("X9"));
    QApplication::clipboard()->setText(QStringLiteral("'Y'1 "));
    f->edtNumber->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_V, Qt::ControlModifier).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Text(QStringLiteral("select INVOICENO from ARINV")), QStringLiteral("Y1"));
    EXPECT_EQ(f->edtNumber->text(), QStringLiteral("Y1"));
}

// The terms picked with the keyboard are saved with Ctrl+S and shown with the invoice; Delete
// leaves the invoice without terms.
TEST_F(SalesWindowsTest, TheTermsArePickedWithTheKeyboardAndSaved)
{
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS) values (7, 'T2', '2', 10, 30)"));
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (3, 'Z1', 60)"));
    Commit();
    TfrmARInvoice* f = OpenInvoice();
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblTerms"))->text(), QStringLiteral("Syarat"));
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    f->cboTerms->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("T2")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select TERMSID from ARINV")), C("7"));
    EXPECT_EQ(f->cboTerms->currentText(), QStringLiteral("T2"));
    const int id = f->Module().Header().ARInvoiceID;
    Form.reset();
    f = OpenInvoice(id);
    EXPECT_EQ(f->cboTerms->currentText(), QStringLiteral("T2"));
    f->cboTerms->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(5000));
    EXPECT_EQ(f->Module().Header().TermsID, 0);
    EXPECT_EQ(f->cboTerms->currentIndex(), 0);
    // Saved without terms, the invoice takes the first term there is.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select TERMSID from ARINV")), C("3"));
    EXPECT_EQ(f->cboTerms->currentText(), QStringLiteral("Z1"));
}

// The lists of the invoice, delivery order, order and quotation windows offer a new record with
// an empty first entry that speaks the program's language while the list is dropped down.
TEST_F(SalesWindowsTest, TheListsOfferANewRecordInIndonesian)
{
    const std::map<QString, QString> entries{
        {QStringLiteral("cboCustomer"), QStringLiteral("<Pelanggan Baru> ")}, {QStringLiteral("cboSalesman"), QStringLiteral("<Penjual Baru>")},
        {QStringLiteral("cboTerms"), QStringLiteral("<Syarat Baru>")},        {QStringLiteral("cboShipVia"), QStringLiteral("<Pengiriman Baru>")},
        {QStringLiteral("cboWarehouse"), QStringLiteral("<Gudang Baru>")},    {QStringLiteral("cboBank"), QStringLiteral("<Kas/Bank Baru>")}};
    const struct {
        const char* Window;
        std::function<TfrmSalesEntry*()> Open;
        QStringList Boxes; // the lists the window offers
    } windows[] = {
        {"invoice", [&] { return OpenInvoice(); }, {"cboCustomer", "cboSalesman", "cboTerms", "cboShipVia", "cboWarehouse", "cboBank"}},
        {"delivery order", [&] { return OpenInvoice(-1, true); }, {"cboCustomer", "cboSalesman", "cboTerms", "cboShipVia", "cboWarehouse"}},
        {"order", [&] { return OpenOrderOrQuotation(0); }, {"cboCustomer", "cboSalesman", "cboTerms", "cboShipVia"}},
        {"quotation", [&] { return OpenOrderOrQuotation(1); }, {"cboCustomer", "cboSalesman"}},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.Window);
        TfrmSalesEntry* f = w.Open();
        ASSERT_NE(f, nullptr);
        for (const QString& name : w.Boxes) {
            SCOPED_TRACE(name.toStdString());
            auto* box = f->findChild<TSalesLookupCombo*>(name);
            ASSERT_NE(box, nullptr);
            box->showPopup();
            EXPECT_EQ(box->itemText(0), entries.at(name));
            box->hidePopup();
            EXPECT_TRUE(box->itemText(0).isEmpty());
        }
        Form.reset();
    }
}

} // namespace

// Every sales window as the clerk sees it on a small and a large screen: no visible button
// without a caption or picture, no caption showing a literal "&", every shown grid column
// headed. With KESTROVA_SCREENSHOTS set the windows are saved as pictures for a reviewer.
TEST_F(SalesWindowsTest, TheWindowsShowNoEmptyButtonNorLiteralAmpersand)
{
    const auto check = [&](TfrmSalesEntry* f, const char* name) {
        for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
            f->resize(size);
            QApplication::processEvents();
            // The window fits the screen: nothing forces it wider or taller.
            EXPECT_EQ(f->size(), size) << name;
            for (QAbstractButton* b : f->findChildren<QAbstractButton*>()) {
                if (!b->isVisible() || qobject_cast<QTabBar*>(b->parentWidget()) || qobject_cast<QAbstractItemView*>(b->parentWidget()))
                    continue;
                EXPECT_FALSE(b->text().trimmed().isEmpty() && b->icon().isNull() && !qobject_cast<QToolButton*>(b))
                    << name << ": " << b->objectName().toStdString() << " " << b->metaObject()->className();
            }
            for (QLabel* l : f->findChildren<QLabel*>())
                if (l->isVisible() && !l->buddy())
                    EXPECT_FALSE(QString(l->text()).remove(QStringLiteral("&&")).contains(QLatin1Char('&')))
                        << name << ": " << l->objectName().toStdString() << " " << l->text().toStdString();
            for (int c = 0; c < f->DBGrid1->columnCount(); ++c)
                if (!f->DBGrid1->isColumnHidden(c))
                    EXPECT_FALSE(f->DBGrid1->horizontalHeaderItem(c)->text().trimmed().isEmpty()) << name << " column " << c;
            const QString folder = qEnvironmentVariable("KESTROVA_SCREENSHOTS");
            if (!folder.isEmpty())
                f->grab().save(QStringLiteral("%1/%2x%3-%4.png").arg(folder).arg(size.width()).arg(size.height()).arg(QLatin1String(name)));
        }
    };
    TfrmARInvoice* invoice = OpenInvoice();
    ASSERT_TRUE(PickCustomer(invoice));
    ASSERT_TRUE(TypeCell(invoice, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    check(invoice, "sales-invoice");
    Dialogs.Answer(mrNo);
    Form.reset();
    check(OpenInvoice(-1, true), "delivery-order");
    Form.reset();
    auto* order = Show(std::make_unique<TfrmSalesOrder>(nullptr, Db.get(), 1, -1));
    ASSERT_TRUE(PickCustomer(order));
    check(order, "sales-order");
    Dialogs.Answer(mrNo);
    Form.reset();
    check(Show(std::make_unique<TfrmQuotation>(nullptr, Db.get(), 1, -1)), "quotation");
}

// A stored invoice changed with the quantity editor open and Ctrl+S, its commit refused: the
// message box tells it, the window keeps the change and asks at closing; No closes it, the
// invoice stays as stored and is held by no one.
TEST_F(SalesWindowsTest, AChangeWhoseCommitIsRefusedIsAskedAboutAtClosingAndLeavesTheStoredInvoice)
{
    testsupport::CreateCommitRefusal(*Db);
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2")));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(f->Module().IsNewDocument());
    const int id = f->Module().Header().ARInvoiceID;
    const QString caption = f->windowTitle();

    testsupport::MarkCommitRefused(*Db, *f->Module().WorkTransaction(), true);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("5"), Qt::Key_S, Qt::ControlModifier));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(f->isVisible());
    EXPECT_FALSE(f->Module().IsNewDocument());
    EXPECT_TRUE(f->Module().IsModified());
    EXPECT_EQ(f->windowTitle(), caption);
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColQuantity), Amount("5"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARINVDET")), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where TXTYPE = 'S'")), C("-2"));

    Dialogs.Answer(mrNo);
    EXPECT_TRUE(f->close());
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[1], ProjectResourceString::MSG_CONFIRM_SAVE.Text());
    Form.reset();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARINVDET")), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ITEMHIST where TXTYPE = 'S'")), C("-2"));
    // Held by no one: another clerk changes it.
    TdmARInvoice other(nullptr, false, 1, nullptr, Db.get());
    other.ConnectDatabase();
    other.OpenInvoice(id);
    other.SetLineQuantity(0, C("3"));
    other.SaveAndCommit();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARINVDET")), C("3"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A stored invoice sent to the printer, the commit of its printed mark refused: the message box
// tells it and the invoice is not marked printed. Nothing was typed, so closing asks nothing; a
// quantity typed after it is a change the close asks about.
TEST_F(SalesWindowsTest, APrintedMarkWhoseCommitIsRefusedLeavesNoQuestionAtClosing)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Commit();
    testsupport::CreateCommitRefusal(*Db);
    int prints = 0;
    SetInventoryPrinterStandIn([&](TfrxReport&) { ++prints; });
    const std::unique_ptr<void, void (*)(void*)> printerBack(&prints, [](void*) { SetInventoryPrinterStandIn({}); });
    const auto printToPrinter = [&](TfrmARInvoice* f) {
        auto* printer = f->findChild<QAction*>(QStringLiteral("popPrinter"));
        ASSERT_TRUE(printer);
        printer->trigger();
    };
    for (const bool typedAfter : {false, true}) {
        SCOPED_TRACE(typedAfter ? "a quantity typed after it" : "nothing typed");
        const qsizetype seen = Dialogs.Messages().size();
        TfrmARInvoice* f = OpenInvoice();
        ASSERT_TRUE(PickCustomer(f));
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2")));
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        ASSERT_FALSE(f->Module().IsNewDocument());
        const int id = f->Module().Header().ARInvoiceID;

        testsupport::MarkCommitRefused(*Db, *f->Module().WorkTransaction(), true);
        Dialogs.Answer(mrOk);
        const int printsBefore = prints;
        printToPrinter(f);
        EXPECT_EQ(prints, printsBefore + 1);
        ASSERT_EQ(Dialogs.Messages().size(), seen + 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(f->isVisible());
        EXPECT_FALSE(f->Module().Header().Printed);
        EXPECT_FALSE(f->Module().IsModified());
        EXPECT_EQ(Read(QStringLiteral("select coalesce(PRINTED, 0) from ARINV where ARINVOICEID = %1").arg(id)), C("0"));
        EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARINVDET where ARINVOICEID = %1").arg(id)), C("2"));

        if (!typedAfter) {
            EXPECT_TRUE(f->close());
            EXPECT_EQ(Dialogs.Messages().size(), seen + 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        } else {
            ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("3")));
            Dialogs.Answer(mrYes);
            EXPECT_TRUE(f->close());
            ASSERT_EQ(Dialogs.Messages().size(), seen + 2);
            EXPECT_EQ(Dialogs.Messages()[seen + 1], ProjectResourceString::MSG_CONFIRM_SAVE.Text());
            EXPECT_EQ(Read(QStringLiteral("select QUANTITY from ARINVDET where ARINVOICEID = %1").arg(id)), C("3"));
        }
        Form.reset();
    }
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where coalesce(PRINTED, 0) = 1")), C("0"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The number the invoice window proposes is taken by another clerk meanwhile; the clerk's
// Ctrl+S asks to take the next one (Yes), and the server refuses the commit. The window shows the
// number the save chose; the next Ctrl+S stores the invoice once under it, asking nothing more.
TEST_F(SalesWindowsTest, ARenumberedInvoiceRefusedAtItsCommitIsStoredOnceByTheNextCtrlS)
{
    testsupport::CreateCommitRefusal(*Db);
    TfrmARInvoice* f = OpenInvoice();
    const QString proposed = f->edtNumber->text();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2")));
    {
        auto otherDb = testsupport::OpenCompany(Company.Path());
        TdmARInvoice other(nullptr, false, 1, nullptr, otherDb.get());
        other.ConnectDatabase();
        other.OpenInvoice(-1);
        other.SetCustomerID(f->Module().Header().CustomerID);
        other.SetInvoiceDate(f->Module().Header().InvoiceDate);
        other.SetLineQuantity(other.AppendLine(QStringLiteral("A")), C("1"));
        ASSERT_EQ(other.EnteredInvoiceNo, proposed);
        other.SaveAndCommit();
    }
    testsupport::MarkCommitRefused(*Db, *f->Module().WorkTransaction(), true);
    Dialogs.Answer(mrYes);   // take the next number
    Dialogs.Answer(mrOk);    // the refusal
    const qsizetype seen = Dialogs.Messages().size();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), seen + 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(f->Module().IsNewDocument());
    const QString shown = f->edtNumber->text();
    EXPECT_EQ(shown, NextDocumentNumber(proposed));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), C("1"));

    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), seen + 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(f->Module().IsNewDocument());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), C("2"));
    EXPECT_EQ(Text(QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(f->Module().Header().ARInvoiceID)),
              shown);
    EXPECT_EQ(Text(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 4")), NextDocumentNumber(shown));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The server refuses the commit of the invoice the clerk typed; the clerk then closes the
// window. Answering No leaves nothing stored and the series as it was (the next window offers the
// same number); answering Yes stores the invoice once under the number shown.
TEST_F(SalesWindowsTest, ARefusedInvoiceClosedAfterwardsIsStoredOnceOrNotAtAll)
{
    testsupport::CreateCommitRefusal(*Db);
    const QString nextNumber = QStringLiteral("select coalesce(max(NEXTNUMBER), '') from NEXTINVOICENUMBER where MODULEID = 4");
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "Yes at closing" : "No at closing");
        const Currency invoices = Read(QStringLiteral("select count(*) from ARINV"));
        const QString nextBefore = Text(nextNumber);
        TfrmARInvoice* f = OpenInvoice();
        const QString number = f->edtNumber->text();
        ASSERT_TRUE(PickCustomer(f));
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2")));
        testsupport::MarkCommitRefused(*Db, *f->Module().WorkTransaction(), true);
        Dialogs.Answer(mrOk);
        const qsizetype seen = Dialogs.Messages().size();
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        ASSERT_EQ(Dialogs.Messages().size(), seen + 1);
        testsupport::MarkCommitRefused(*Db, *f->Module().WorkTransaction(), false);
        Dialogs.Answer(keep ? mrYes : mrNo);
        EXPECT_TRUE(f->close());
        QTest::qWait(20);
        EXPECT_EQ(Dialogs.Messages().size(), seen + 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        Form.reset();
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), invoices + C(keep ? "1" : "0"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where INVOICENO = '%1'").arg(number)), C(keep ? "1" : "0"));
        EXPECT_EQ(Text(nextNumber), keep ? NextDocumentNumber(number) : nextBefore);
        if (!keep) {
            TfrmARInvoice* again = OpenInvoice();
            EXPECT_EQ(again->edtNumber->text(), number);
            Form.reset();
        }
    }
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// An invoice of a closed period opened in the window shows as stored and asks nothing; a
// quantity typed with Ctrl+S, or a date of an open period, is refused in a message box, the
// window shows the invoice as stored again and closing it asks nothing.
TEST_F(SalesWindowsTest, AnInvoiceOfAClosedPeriodIsShownAsStoredAndNotChanged)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2"), Qt::Key_S, Qt::ControlModifier));
    ASSERT_FALSE(f->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int id = f->Module().Header().ARInvoiceID;
    const TDateTime date = f->Module().Header().InvoiceDate;
    Form.reset();
    int year, month, day;
    DecodeDate(date, year, month, day);
    Exec(QStringLiteral("update COMPANY set DIVIDEDMONTH = %1, DIVIDEDYEAR = %2").arg(month).arg(year));
    Commit();
    const QString closed =
        MessageOf([&] { CheckTransactionPeriod(Q(), ProjectResourceString::STR_DATE.Text(), nullptr, date, false); });
    ASSERT_NE(closed, QStringLiteral("<no error>"));
    const QString stored = QStringLiteral("2/%1").arg(FormatDateTime(QStringLiteral("yyyy-mm-dd"), date));
    const auto inDatabase = [&] {
        return Text(QStringLiteral("select cast(d.QUANTITY as integer) || '/' || cast(a.INVOICEDATE as varchar(10)) from ARINV a "
                                   "join ARINVDET d on d.ARINVOICEID = a.ARINVOICEID where a.ARINVOICEID = %1").arg(id));
    };

    f = OpenInvoice(id);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("4"), Qt::Key_S, Qt::ControlModifier));
    QTest::qWait(50);
    EXPECT_EQ(Dialogs.Messages(), QStringList{closed});
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColQuantity), Amount("2"));
    EXPECT_EQ(f->lblTotInvoice->text(), Amount("11000"));
    EXPECT_EQ(inDatabase(), stored);

    const TDateTime open = IncMonth(date, 1);
    f->edtDate->setFocus();
    f->edtDate->selectAll();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Delete)
                    .Text(FormatDateTime(QStringLiteral("dd/mm/yyyy"), open))
                    .Key(Qt::Key_S, Qt::ControlModifier)
                    .Type(5000));
    QTest::qWait(50);
    EXPECT_EQ(Dialogs.Messages(), (QStringList{closed, closed}));
    EXPECT_EQ(f->edtDate->Date().Days(), date.Days());
    EXPECT_EQ(inDatabase(), stored);
    EXPECT_FALSE(f->Module().IsModified());
    EXPECT_TRUE(f->close());
    EXPECT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Form.reset();
    EXPECT_EQ(inDatabase(), stored);
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// An item number longer than any item's typed into the new line: it is one nothing has, so the
// item search opens with it (nothing raised out of the key, no message), and the item found
// there makes the line.
TEST_F(SalesWindowsTest, AnItemNumberTooLongForAnyItemOpensTheSearch)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    testsupport::ItemSearchClerk search(QStringLiteral("Sem"), true);
    const QString typed(45, QLatin1Char('X'));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, typed));
    EXPECT_TRUE(WaitFor([&] { return f->Module().LineCount() > 0; }, 5000));
    search.Stop();
    EXPECT_TRUE(search.Searched);
    EXPECT_TRUE(typed.startsWith(search.Started)) << search.Started.toStdString();
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(f->Module().LineCount(), 1);
    EXPECT_EQ(f->Module().Line(0).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColItem), QStringLiteral("A"));
}

// A grouping item keyed into the quotation window brings its members; the clerk deletes one of
// them with Ctrl+Del and changes the group's quantity: the members left follow it, the deleted
// one does not come back, and the saved quotation holds what the window shows.
TEST_F(SalesWindowsTest, AMemberDeletedFromAQuotationsGroupStaysDeleted)
{
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE, TAXCODES, SUSPENDED, "
                        "LFT, RGT) values ('G', 'Paket', 3, 'SET', 12000, 'P', 0, 6, 7)"));
    Exec(QStringLiteral("insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('G', 1, 'A', 2, 'PCS')"));
    Exec(QStringLiteral("insert into GROUPDET (GROUPNO, SEQ, ITEMNO, QUANTITY, ITEMUNIT) values ('G', 2, 'B', 1, 'M3')"));
    Commit();
    auto* f = Show(std::make_unique<TfrmQuotation>(nullptr, Db.get(), 1, -1));
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("G")));
    ASSERT_EQ(f->Module().LineCount(), 3) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Cell(f, 1, TfrmSalesEntry::ColItem), QStringLiteral("A"));
    EXPECT_EQ(Cell(f, 2, TfrmSalesEntry::ColItem), QStringLiteral("B"));
    // Ctrl+Del on the second member, confirmed.
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(2, TfrmSalesEntry::ColQuantity);
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(f->Module().LineCount(), 2);
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("3")));
    ASSERT_EQ(f->Module().LineCount(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Cell(f, 1, TfrmSalesEntry::ColItem), QStringLiteral("A"));
    EXPECT_EQ(Cell(f, 1, TfrmSalesEntry::ColQuantity), QStringLiteral("6"));
    EXPECT_NE(Cell(f, 2, TfrmSalesEntry::ColItem), QStringLiteral("B"));
    EXPECT_EQ(f->lblSubTotalValue->text(), Amount("36000"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_FALSE(f->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Text(QStringLiteral("select list(ITEMNO || ':' || cast(QUANTITY as integer), ',') from "
                                  "(select ITEMNO, QUANTITY from QUOTATIONDET order by SEQ)")),
              QStringLiteral("G:3,A:6"));
}

TfrmSalesEntry* SalesWindowsTest::OpenOrderOrQuotation(int kind)
{
    TfrmSalesEntry* f = kind == 0 ? static_cast<TfrmSalesEntry*>(Show(std::make_unique<TfrmSalesOrder>(nullptr, Db.get(), 1, -1)))
                                  : Show(std::make_unique<TfrmQuotation>(nullptr, Db.get(), 1, -1));
    return PickCustomer(f) ? f : nullptr;
}

// A price that takes a line above the largest amount a document holds is refused in the order
// and the quotation windows with the limit's message; the line keeps its price.
TEST_F(SalesWindowsTest, TheOrderAndQuotationWindowsRefuseALineAboveFifteenDigits)
{
    const QString over = QStringLiteral("Batas 15 digit terlampaui");
    for (int kind = 0; kind < 2; ++kind) {
        TfrmSalesEntry* f = OpenOrderOrQuotation(kind);
        ASSERT_NE(f, nullptr) << kind;
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("B")));
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2")));
        const int before = Dialogs.Messages().size();
        Dialogs.Answer(mrOk);
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColPrice, QStringLiteral("461168601842739")));
        ASSERT_EQ(Dialogs.Messages().size(), before + 1) << kind;
        EXPECT_EQ(Dialogs.Messages().last(), over) << kind;
        EXPECT_EQ(f->lblSubTotalValue->text(), Amount("4000")) << kind;
        Form.reset();
    }
}

// A quantity typed into an order's or quotation's new row before its item is refused as the
// line's missing item, in the clerk's language, and no line is made of it.
TEST_F(SalesWindowsTest, AnOrderOrQuotationLineWithoutItsItemIsRefusedByItsItemNumber)
{
    const QString missing = QStringLiteral("Field No. Barang : harus diisi");
    for (int kind = 0; kind < 2; ++kind) {
        TfrmSalesEntry* f = OpenOrderOrQuotation(kind);
        ASSERT_NE(f, nullptr) << kind;
        const int before = Dialogs.Messages().size();
        Dialogs.Answer(mrOk);
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2")));
        ASSERT_EQ(Dialogs.Messages().size(), before + 1) << kind;
        EXPECT_EQ(Dialogs.Messages().last(), missing) << kind;
        EXPECT_EQ(f->lblSubTotalValue->text(), Amount("0")) << "no line was made" << kind;
        // The item typed afterwards makes the line as usual.
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("B")));
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2")));
        EXPECT_EQ(f->lblSubTotalValue->text(), Amount("4000")) << kind;
        Form.reset();
    }
}

// A quotation line's price cleared in the grid is refused in the clerk's language and the line
// keeps its price; an order line's price cleared is 0.
TEST_F(SalesWindowsTest, AQuotationLineWhosePriceIsClearedIsRefused)
{
    const QString missing = QStringLiteral("Field Harga Satuan harus diisi");
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "order" : "quotation");
        TfrmSalesEntry* f = OpenOrderOrQuotation(kind);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("B")));
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2")));
        ASSERT_EQ(f->lblSubTotalValue->text(), Amount("4000"));
        const int before = Dialogs.Messages().size();
        if (kind == 1)
            Dialogs.Answer(mrOk);
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColPrice);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_Backspace).Key(Qt::Key_Tab).Type(5000));
        if (kind == 1) {
            ASSERT_EQ(Dialogs.Messages().size(), before + 1);
            EXPECT_EQ(Dialogs.Messages().last(), missing);
            EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColPrice), Amount("2000"));
            EXPECT_EQ(f->lblSubTotalValue->text(), Amount("4000"));
        } else {
            EXPECT_EQ(Dialogs.Messages().size(), before) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
            EXPECT_EQ(f->lblSubTotalValue->text(), Amount("0"));
        }
        Form.reset();
    }
}

// A stored invoice of a customer suspended since shows its customer: the list, which offers the
// customers not suspended, shows it for the invoice all the same, with its number.
TEST_F(SalesWindowsTest, AStoredInvoiceOfASuspendedCustomerShowsTheCustomer)
{
    int id = 0;
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(Customer);
        dm->SetInvoiceDate(EncodeDate(2026, 3, 9));
        dm->SetLineQuantity(dm->AppendLine(QStringLiteral("A")), C("1"));
        dm->SaveAndCommit();
        id = dm->Header().ARInvoiceID;
    }
    Exec(QStringLiteral("update PERSONDATA set SUSPENDED = 1 where ID = %1").arg(Customer));
    Commit();
    TfrmARInvoice* f = OpenInvoice(id);
    EXPECT_EQ(f->Module().Header().CustomerID, Customer);
    EXPECT_EQ(f->cboCustomer->CurrentID(), Customer);
    EXPECT_EQ(f->cboCustomer->currentText(), QStringLiteral("PT Pelanggan - P10"));
    EXPECT_EQ(f->edtCustNo->text(), QStringLiteral("P10"));
    // A new invoice does not offer the suspended customer.
    Form.reset();
    TfrmARInvoice* fresh = OpenInvoice();
    EXPECT_LT(fresh->cboCustomer->findData(Customer), 0);
}

// A clerk typing another item over an order line's item gets the new item's line; on a line
// that is closed the window tells why the item stays, in the clerk's language.
TEST_F(SalesWindowsTest, AnotherItemTypedOverAnOrderLine)
{
    auto* f = static_cast<TfrmSalesOrder*>(OpenOrderOrQuotation(0));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_EQ(f->Module().LineCount(), 1);
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("B")));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(f->Module().LineCount(), 1);
    EXPECT_EQ(f->Module().Line(0).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(f->Module().Line(0).ItemUnit, QStringLiteral("M3"));
    EXPECT_EQ(f->Module().Line(0).UnitPrice, C("2000"));
    f->Module().SetLineClosed(0, true);
    Dialogs.Answer(mrOk);
    TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A"));
    EXPECT_EQ(Dialogs.Messages(), QStringList{QStringLiteral("Hapus dulu tanda centang barang ini")});
    EXPECT_EQ(f->Module().Line(0).ItemNo, QStringLiteral("B"));
}
