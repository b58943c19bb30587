// The sales windows as a clerk goes through them: an order and a quotation keyed into the shown
// window with the item and department searches and a refused value in a message box between,
// saved and printed to PDF; the invoice's header in the clerk's order, its refusals, the rate of
// a foreign customer, browsing with Next and Previous, the printed-form template's layout, the
// VAT invoice's copies, the printed mark and the reprint right, the addresses and the reply of a
// page that created a record.

#include "SalesWindowsFixture.h"

#include "support/CodeSearchClerk.h"

#include "ui/ChooseForm.h"

#include <QtWidgets/QTreeWidget>

#include "core/DocumentStatements.h"
#include "ui/SalesHistoryForm.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/PurchaseOrderDM.h"
#include "ui/SOHistoryForm.h"
#include "ui/SearchForms.h"
#include "ui/NvCompositeReport.h"
#include "settings/Registry.h"
#include "setup/SetupText.h"
#include "ui/ShowPage.h"
#include "core/ProjectResourceString.h"
#include <QtCore/QTimer>
#include <QtWidgets/QMenu>
#include "support/LayoutFaults.h"
#include "support/NewAccountPage.h"
#include "support/ScopedPreferences.h"
#include "vcl/Controls.h"
#include "vcl/Messages.h"

#include <QtWidgets/QPlainTextEdit>

namespace {

using testsupport::CodeSearchClerk;

// The text of a PDF file ("" where pdftotext is missing).
QString PdfText(const QString& pdf)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        return QString();
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(20000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

class SalesFlowTest : public SalesWindowsTest {
protected:
    // The saved document previewed with its Preview button and saved as PDF by the preview;
    // the PDF's text.
    QString PreviewToPdf(TfrmSalesEntry* f, QString* printedText = nullptr)
    {
        QStringList printed;
        SetInventoryPrintHook([&](TfrxReport& r, bool) { printed = PrintedTexts(r); });
        f->PriviewButton->click();
        SetInventoryPrintHook({});
        if (printedText)
            *printedText = printed.join(u'\n');
        QWidget* preview = testsupport::ShownPreview();
        if (!preview)
            return QStringLiteral("<no preview>");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("document.pdf"));
        testsupport::SavePreviewPdf(preview, pdf);
        QFile file(pdf);
        const bool isPdf = file.open(QIODevice::ReadOnly) && file.read(5).startsWith("%PDF");
        file.close();
        preview->close();
        if (!isPdf)
            return QStringLiteral("<no pdf>");
        const QString text = PdfText(pdf);
        return text.isEmpty() ? printed.join(u' ').simplified() : text;
    }
    // Types into the cell of the line: the text, then the key (none: 0).
    bool KeyIntoCell(TfrmSalesEntry* f, int row, int column, const QString& text, int key = Qt::Key_Tab)
    {
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(row, column);
        ClerkKeyboard clerk;
        clerk.Text(text);
        if (key)
            clerk.Key(key);
        return clerk.Type(5000);
    }
    // An invoice of one item A typed and saved in the window, then changed in the database by the
    // statement (%1: its ID); its ID (0 when it could not be saved).
    int StoredInvoice(const QString& change)
    {
        TfrmARInvoice* f = OpenInvoice();
        if (!PickCustomer(f) || !TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")) || !f->Save())
            return 0;
        const int id = f->Module().Header().ARInvoiceID;
        Form.reset();
        Exec(change.arg(id));
        Commit();
        return id;
    }
    QString Focused() const
    {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
};

// The order: the customer picked with the keyboard, the item through the item search, a quantity
// that is no number refused in a message box, the department through its search opened by the
// letter typed; Ctrl+S saves; the preview prints the order through its template and saves the
// PDF, whose text names the order and its total.
TEST_F(SalesFlowTest, AnOrderIsKeyedThroughTheSearchesSavedAndPrintedToPdf)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Commit();
    auto* f = Show(std::make_unique<TfrmSalesOrder>(nullptr, Db.get(), 1, -1));
    EXPECT_GT(f->Module().Header().TemplateID, 0);
    EXPECT_EQ(f->cboTemplate->currentData().toInt(), f->Module().Header().TemplateID);
    ASSERT_TRUE(PickCustomer(f));
    // The clerk's order: the number and the date follow the customer.
    f->cboCustomer->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(2000));
    EXPECT_EQ(Focused(), QStringLiteral("edtNumber"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(2000));
    EXPECT_EQ(Focused(), QStringLiteral("edtDate"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(2000));
    EXPECT_EQ(Focused(), QStringLiteral("editShipDate"));

    testsupport::ItemSearchClerk search(QStringLiteral("Sem"), true);
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Se")).Key(Qt::Key_I, Qt::ControlModifier).Type(8000));
    search.Stop();
    ASSERT_TRUE(search.Searched);
    ASSERT_EQ(f->Module().LineCount(), 1);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(KeyIntoCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("3x")));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(SalesFormText::NOT_A_NUMBER.Text(), {QStringLiteral("3x")}));
    EXPECT_EQ(f->Module().Line(0).Quantity, C("1"));
    ASSERT_TRUE(KeyIntoCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("3")));
    {
        CodeSearchClerk departments("frmDepartment");
        ASSERT_TRUE(KeyIntoCell(f, 0, TfrmSalesEntry::ColDept, QStringLiteral("D"), 0));
        EXPECT_TRUE(QTest::qWaitFor([&] { return departments.Searched && !QApplication::activeModalWidget(); }, 5000));
        EXPECT_TRUE(departments.Searched);
        EXPECT_EQ(departments.Started, QStringLiteral("D"));
    }
    EXPECT_EQ(f->Module().Line(0).DeptNo, QStringLiteral("D-5"));
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColDept), QStringLiteral("D-5"));
    EXPECT_EQ(f->lblSubTotalValue->text(), Amount("15000"));
    f->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(f->Module().IsNewDocument());
    const QString number = Text(QStringLiteral("select SONO from SO"));
    EXPECT_EQ(number, f->edtNumber->text());
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from SODET")), C("3"));
    EXPECT_EQ(Read(QStringLiteral("select DEPTID from SODET")), C("5"));
    EXPECT_EQ(Read(QStringLiteral("select CUSTOMERID from SO")), C("10"));
    // Stored, the order shows what later documents took and the lines' Closed flags.
    EXPECT_FALSE(f->DBGrid1->isColumnHidden(TfrmSalesEntry::ColTaken));
    EXPECT_FALSE(f->DBGrid1->isColumnHidden(TfrmSalesEntry::ColClosed));

    const QString pdf = PreviewToPdf(f);
    EXPECT_TRUE(pdf.contains(number)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(Amount("16500"))) << pdf.toStdString();
}

// The quotation: keyed with its quote-to address and notes, saved, printed to PDF; the address
// keeps five lines of what the quotation holds.
TEST_F(SalesFlowTest, AQuotationIsKeyedWithItsAddressAndNotesSavedAndPrintedToPdf)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Commit();
    auto* f = Show(std::make_unique<TfrmQuotation>(nullptr, Db.get(), 1, -1));
    auto* quoteTo = f->findChild<QLabel*>(QStringLiteral("lblQuoteTo"));
    ASSERT_TRUE(quoteTo);
    // the template's label with its access key, which leads to the address
    EXPECT_EQ(quoteTo->text(), QStringLiteral("&Penawaran Kepada"));
    EXPECT_EQ(quoteTo->buddy(), f->memoShiptoAddress);
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("B")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2")));
    // Five lines typed, one longer than the quotation keeps: each is cut, and Enter on the fifth
    // goes on to the lines (at their first column), so no sixth is typed.
    f->memoShiptoAddress->setFocus();
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("Jl. Merdeka 1"))
                    .Key(Qt::Key_Return)
                    .Text(QString(40, QLatin1Char('x')))
                    .Key(Qt::Key_Return)
                    .Text(QStringLiteral("c"))
                    .Key(Qt::Key_Return)
                    .Text(QStringLiteral("d"))
                    .Key(Qt::Key_Return)
                    .Text(QStringLiteral("e"))
                    .Key(Qt::Key_Return)
                    .Type(5000));
    EXPECT_LE(f->memoShiptoAddress->document()->blockCount(), 5);
    EXPECT_TRUE(f->DBGrid1->hasFocus());
    EXPECT_EQ(f->DBGrid1->currentColumn(), int(TfrmSalesEntry::ColItem));
    f->PageControl1->setCurrentWidget(f->memoNotes);
    f->memoNotes->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Harga berlaku 30 hari")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Text(QStringLiteral("select NOTES from QUOTATION")), QStringLiteral("Harga berlaku 30 hari"));
    EXPECT_EQ(Text(QStringLiteral("select QUOTETO1 from QUOTATION")), QStringLiteral("Jl. Merdeka 1"));
    EXPECT_EQ(Text(QStringLiteral("select QUOTETO2 from QUOTATION")), QString(35, QLatin1Char('x')));
    EXPECT_EQ(Text(QStringLiteral("select QUOTETO5 from QUOTATION")), QStringLiteral("e"));
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from QUOTATIONDET")), C("2"));
    const QString number = Text(QStringLiteral("select QUOTENO from QUOTATION"));
    const QString pdf = PreviewToPdf(f);
    EXPECT_TRUE(pdf.contains(number)) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(Amount("4400"))) << pdf.toStdString();
}

// The invoice window starts at the customer and goes on through the number, date and the
// header's fields before it reaches the lines.
TEST_F(SalesFlowTest, TheInvoiceWindowStartsAtTheCustomerAndGoesThroughItsHeader)
{
    TfrmARInvoice* f = OpenInvoice();
    f->cboCustomer->setFocus();
    QStringList visited{Focused()};
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(2000));
        visited << Focused();
    }
    const QStringList expected{QStringLiteral("cboCustomer"),  QStringLiteral("edtNumber"),  QStringLiteral("edtDate"),
                               QStringLiteral("editShipDate"), QStringLiteral("cboTerms"),   QStringLiteral("cboFOB"),
                               QStringLiteral("cboShipVia"),   QStringLiteral("editPurchaseOrderNo"),
                               QStringLiteral("cboWarehouse")};
    EXPECT_EQ(visited.mid(0, expected.size()), expected);
}

// What a field refuses is shown in a message box and never saved: the save that follows stores
// the document's own value, or nothing.
TEST_F(SalesFlowTest, AValueAFieldRefusesIsNeverSavedSilently)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    struct Case {
        const char* Field;
        QString Typed;
        QString Message;
    };
    const Case cases[] = {
        {"editDownPayment", QStringLiteral("5x"), Format(SalesFormText::NOT_A_NUMBER.Text(), {QStringLiteral("5x")})},
        {"edtTaxDate", QStringLiteral("31/02/2026"), ProjectResourceString::MSG_INVALID_DATE.Text()},
        {"editShipDate", QStringLiteral("40/40/2026"), ProjectResourceString::MSG_INVALID_DATE.Text()},
        {"edtDiskon", QStringLiteral("1.2.3"), Format(SalesFormText::NOT_A_NUMBER.Text(), {QStringLiteral("1.2.3")})},
    };
    for (const Case& c : cases) {
        auto* field = f->findChild<QLineEdit*>(QString::fromLatin1(c.Field));
        ASSERT_TRUE(field) << c.Field;
        const qsizetype before = Dialogs.Messages().size();
        field->setFocus();
        field->selectAll();
        Dialogs.Answer(mrOk);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Text(c.Typed).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        ASSERT_EQ(Dialogs.Messages().size(), before + 1) << c.Field;
        EXPECT_EQ(Dialogs.Messages().last(), c.Message) << c.Field;
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), C("0")) << c.Field;
        EXPECT_NE(field->text(), c.Typed) << c.Field;
    }
    // Saved now, the invoice holds none of it.
    f->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select coalesce(PAYMENT, 0) from ARINV")), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where TAXDATE = INVOICEDATE and SHIPDATE is null")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select CASHDISCOUNT from ARINV")), C("0"));
}

// A discount amount typed replaces the formula; a formula typed gives the amount.
TEST_F(SalesFlowTest, ADiscountAmountTypedReplacesTheFormula)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2")));
    f->edtDiskPersen->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("10+5")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(f->Module().Header().CashDiscount, C("1450"));   // 10 % of 10,000, then 5 % of 9,000
    EXPECT_EQ(f->edtDiskon->text(), Amount("1450"));
    EXPECT_EQ(Focused(), QStringLiteral("edtDiskon"));
    f->edtDiskon->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("700")).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select CASHDISCOUNT from ARINV")), C("700"));
    EXPECT_TRUE(Text(QStringLiteral("select coalesce(CASHDISCPC, '') from ARINV")).isEmpty());
    EXPECT_TRUE(f->edtDiskPersen->text().isEmpty());
}

// A customer of a foreign currency on an invoice: its rate is asked for, and the rates show; a
// customer of the company's currency hides them.
TEST_F(SalesFlowTest, AForeignCustomersRateIsAskedAndShown)
{
    QStringList asked;
    TfrmSalesEntry::SetRatePrompt([&](const QString& currency, Currency& rate) {
        asked << currency;
        rate = C("15500");
        return true;
    });
    TfrmARInvoice* f = OpenInvoice();
    EXPECT_FALSE(f->edtRate->isVisible());
    const int index = f->cboCustomer->findData(DollarCustomer);
    ASSERT_GE(index, 0);
    f->cboCustomer->setFocus();
    f->cboCustomer->setCurrentIndex(index);
    Q_EMIT f->cboCustomer->activated(index);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !asked.isEmpty(); }, 3000));
    TfrmSalesEntry::SetRatePrompt({});
    EXPECT_EQ(asked, QStringList{QStringLiteral("USD")});
    EXPECT_EQ(f->Module().Header().Rate, C("15500"));
    // No invoice of the currency left a fiscal rate: it is the rate given.
    EXPECT_EQ(f->Module().Header().FiscalRate, C("15500"));
    EXPECT_TRUE(f->edtRate->isVisible());
    EXPECT_TRUE(f->edtFiscalRate->isVisible());
    EXPECT_EQ(f->edtRate->text(), Amount("15500"));
    EXPECT_EQ(f->lblCurrency->text(), QStringLiteral("USD"));
    // A rate the clerk types: 0 is refused.
    f->edtRate->setFocus();
    f->edtRate->selectAll();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("0")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages().last(), ARInvoiceText::ZERO_RATE.Text());
    EXPECT_EQ(f->Module().Header().Rate, C("15500"));
    // Emptied, the fiscal rate is told that none was entered.
    f->edtFiscalRate->setFocus();
    f->edtFiscalRate->selectAll();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages().last(),
              Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {ProjectResourceString::STR_RATE.Text()}));
    EXPECT_EQ(f->Module().Header().FiscalRate, C("15500"));
}

// Next and Previous go through the invoices of the kind in their order; Previous on an untouched
// new invoice opens the newest; Next after the newest gives a new one; a new invoice with a
// customer and no line is not left by Next.
TEST_F(SalesFlowTest, NextAndPreviousBrowseTheInvoices)
{
    std::vector<int> ids;
    for (const char* quantity : {"1", "2"}) {
        TdmARInvoice m(nullptr, false, 1, nullptr, Db.get());
        m.ConnectDatabase();
        m.OpenInvoice(-1);
        m.SetCustomerID(Customer);
        m.SetLineQuantity(m.AppendLine(QStringLiteral("A")), C(quantity));
        m.SaveAndCommit();
        ids.push_back(m.Header().ARInvoiceID);
    }
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(f->Previousbutton->isEnabled());
    f->Previousbutton->click();
    EXPECT_EQ(f->Module().Header().ARInvoiceID, ids[1]);
    f->Previousbutton->click();
    EXPECT_EQ(f->Module().Header().ARInvoiceID, ids[0]);
    EXPECT_EQ(f->Module().Line(0).Quantity, C("1"));
    f->Previousbutton->click();
    EXPECT_EQ(f->Module().Header().ARInvoiceID, ids[0]);   // the first stays
    f->NextButton->click();
    EXPECT_EQ(f->Module().Header().ARInvoiceID, ids[1]);
    f->NextButton->click();
    EXPECT_TRUE(f->Module().IsNewDocument());
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Faktur Penjualan Baru"));
    ASSERT_TRUE(PickCustomer(f));
    Dialogs.Answer(mrOk);
    f->NextButton->click();
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {SalesFormText::ITEM.Text()}));
    EXPECT_TRUE(f->Module().IsNewDocument());
    EXPECT_EQ(f->Module().Header().CustomerID, Customer);
    // A clerk without the right to view invoices does not browse back.
    Exec(QStringLiteral("update USERS set SALESV = 0, SALESE = 0 where USERID = 1"));
    Commit();
    f->ShowDocument();
    EXPECT_FALSE(f->Previousbutton->isEnabled());
}

// The sales invoice and the delivery order in Indonesian, at the least size their page takes in
// the main window of a small screen: no label covers its box and no label or button cuts its text.
TEST_F(SalesFlowTest, EveryCaptionOfTheInvoiceShowsItsWholeTextAtItsLeastSize)
{
    for (const bool deliveryOrder : {false, true}) {
        SCOPED_TRACE(deliveryOrder);
        TfrmARInvoice* f = OpenInvoice(-1, deliveryOrder);
        f->resize(f->minimumSizeHint());
        QApplication::processEvents();
        const QStringList faults = LayoutFaults(f);
        EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults:\n" << faults.join(QLatin1Char('\n')).toStdString();
        Form.reset();
    }
}

// The printed-form template lays out the window: its captions, the fields it hides, the tax
// lines it leaves out and the custom columns it shows with their captions.
TEST_F(SalesFlowTest, TheTemplateLaysOutTheHeaderTheTaxLinesAndTheColumns)
{
    for (const char* s : {"insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (900, 0, 'Standar', 1)",
                          "insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (901, 0, 'Toko', 0)",
                          // the window shows the printed label; the caption names the row in the template's editor
                          "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, DEFAULTCAPTION, SCREEN) "
                          "values (901, 0, 0, 'Judul', 'NOTA TOKO', 1)",
                          "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN) values (901, 1, 1, 'FOB', 0)",
                          "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN) values (901, 1, 0, 'Jatuh Tempo', 1)",
                          "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN) values (901, 3, 5, 'Pajak', 0)",
                          "insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, DEFAULTCAPTION, SCREEN, ORDERNUMBER) "
                          "values (901, 2, 7, 'Reserved 1', 'Warna', 1, 2)"})
        Exec(QString::fromLatin1(s));
    Exec(QStringLiteral("update ITEM set RESERVED1 = 'Merah' where ITEMNO = 'A'"));
    Commit();
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    EXPECT_EQ(f->Module().Header().TemplateID, 900);
    EXPECT_FALSE(f->DBGrid1->isColumnHidden(TfrmSalesEntry::ColTax));
    EXPECT_TRUE(f->DBGrid1->isColumnHidden(TfrmSalesEntry::ColReserved1));
    EXPECT_FALSE(f->lblTax1Amount->text().isEmpty());
    const int index = f->cboTemplate->findData(901);
    ASSERT_GE(index, 0);
    f->cboTemplate->setCurrentIndex(index);
    Q_EMIT f->cboTemplate->activated(index);
    EXPECT_EQ(f->Module().Header().TemplateID, 901);
    EXPECT_EQ(f->lblTitle->text(), QStringLiteral("NOTA TOKO"));
    EXPECT_FALSE(f->cboFOB->isVisible());
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblTerms"))->text(), QStringLiteral("Jatuh Tempo"));
    EXPECT_TRUE(f->lblTax1Amount->text().isEmpty());   // the template leaves the tax line out
    EXPECT_FALSE(f->DBGrid1->isColumnHidden(TfrmSalesEntry::ColReserved1));
    EXPECT_EQ(f->DBGrid1->horizontalHeaderItem(TfrmSalesEntry::ColReserved1)->text(), QStringLiteral("Warna"));
    EXPECT_EQ(f->DBGrid1->horizontalHeader()->visualIndex(TfrmSalesEntry::ColReserved1), 2);
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColReserved1), QStringLiteral("Merah"));
    // The custom field typed over goes with the line.
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColReserved1, QStringLiteral("Biru"), Qt::Key_S, Qt::ControlModifier));
    EXPECT_EQ(Text(QStringLiteral("select ITEMRESERVED1 from ARINVDET")), QStringLiteral("Biru"));
    EXPECT_EQ(Read(QStringLiteral("select TEMPLATEID from ARINV")), C("901"));
    // Back on the template without rows, the window is as designed.
    const int standard = f->cboTemplate->findData(900);
    f->cboTemplate->setCurrentIndex(standard);
    Q_EMIT f->cboTemplate->activated(standard);
    EXPECT_TRUE(f->cboFOB->isVisible());
    EXPECT_EQ(f->findChild<QLabel*>(QStringLiteral("lblTerms"))->text(), QStringLiteral("Syarat"));
    EXPECT_TRUE(f->DBGrid1->isColumnHidden(TfrmSalesEntry::ColReserved1));
    EXPECT_FALSE(f->lblTax1Amount->text().isEmpty());
    EXPECT_EQ(f->lblTitle->text(), QStringLiteral("Faktur Penjualan"));
}

// A VAT invoice prints in the copies the workstation asks for, each with its copy caption; a
// printed invoice may be printed again only with the reprint right, the VAT invoice still is.
TEST_F(SalesFlowTest, TheVATInvoicePrintsItsCopiesAndAPrintedInvoiceNeedsTheReprintRight)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    // The company's tax rounding, which the VAT invoice's form reads.
    Exec(QStringLiteral("update COMPANY set TAXATIONNUMBER = 0"));
    Commit();
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    reg.WriteString(QStringLiteral("INVOICE"), QStringLiteral("VAT_COPIES"), QStringLiteral("3"));
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("1"), Qt::Key_S, Qt::ControlModifier));
    QMenu* printMenu = f->PriviewButton->menu();
    ASSERT_TRUE(printMenu && f->VATInv1);
    Q_EMIT printMenu->aboutToShow();
    EXPECT_TRUE(f->VATInv1->menuAction()->isEnabled());
    const QList<QAction*> vatTemplates = f->VATInv1->actions();
    ASSERT_FALSE(vatTemplates.isEmpty());
    int pages = 0, ownPages = 0;
    QStringList texts;
    // The copy caption of each page, in page order.
    QStringList captions;
    SetInventoryPrintHook([&](TfrxReport& r, bool) {
        pages = r.PreparedPages().Count();
        texts = PrintedTexts(r);
        captions.clear();
        for (const TfrxPreparedPage& p : r.PreparedPages().Pages()) {
            QStringList onPage;
            for (const TfrxPreparedItem& item : p.Items)
                if (item.Text.startsWith(QLatin1String("Lembar ke-")))
                    onPage << item.Text.section(u':', 0, 0).trimmed();
            captions << onPage.join(QLatin1Char('+'));
        }
    });
    vatTemplates.first()->trigger();
    EXPECT_EQ(f->GetTaxInvoicePrintMode(), 2);
    const int vatPages = pages;
    // The buyer's sheets first, then the seller's, then the tax office's, one caption a page.
    ASSERT_EQ(captions.size(), vatPages);
    for (int i = 0; i < vatPages; ++i)
        EXPECT_EQ(captions.at(i), QStringLiteral("Lembar ke-%1").arg(1 + i / (vatPages / 3))) << i;
    EXPECT_TRUE(texts.join(u' ').contains(QLatin1String("Untuk Kantor Pelayanan Pajak"))) << texts.join(u'|').toStdString();
    if (QWidget* preview = testsupport::ShownPreview()) {
        // The tax office's sheet, the last one, as the clerk leafs to it.
        if (auto* last = preview->findChild<QToolButton*>(QStringLiteral("btnLast")))
            last->click();
        for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
            preview->resize(size);
            testsupport::ShotOfWindow(preview, size.width() == 1024 ? "vat-invoice-copies-1024" : "vat-invoice-copies-1600");
        }
        preview->close();
    }
    // The invoice's own form prints once.
    printMenu->findChild<QAction*>(QStringLiteral("popPreview"))->trigger();
    SetInventoryPrintHook({});
    ownPages = pages;
    EXPECT_EQ(captions.join(QString()), QString()) << "the invoice's own form carries no copy caption";
    if (QWidget* preview = testsupport::ShownPreview())
        preview->close();
    EXPECT_EQ(f->GetTaxInvoicePrintMode(), 0);
    ASSERT_GT(ownPages, 0);
    EXPECT_EQ(vatPages % 3, 0) << vatPages;
    EXPECT_GE(vatPages, 3);
    reg.WriteString(QStringLiteral("INVOICE"), QStringLiteral("VAT_COPIES"), QStringLiteral("1"));

    // Marked printed: without the reprint right the printer is closed to it and its preview
    // prints nothing; the VAT invoice still may be printed.
    f->Module().MarkPrinted();
    f->ShowDocument();
    EXPECT_EQ(Read(QStringLiteral("select PRINTED from ARINV")), C("1"));
    EXPECT_TRUE(f->lblPrinted->isVisible());
    EXPECT_FALSE(f->buttonPrint->isEnabled());
    EXPECT_FALSE(printMenu->findChild<QAction*>(QStringLiteral("popPrinter"))->isEnabled());
    f->PriviewButton->click();
    QWidget* preview = testsupport::ShownPreview();
    ASSERT_TRUE(preview);
    EXPECT_FALSE(preview->findChild<QToolButton*>(QStringLiteral("btnPrint"))->isEnabled());
    preview->close();
    vatTemplates.first()->trigger();
    preview = testsupport::ShownPreview();
    ASSERT_TRUE(preview);
    EXPECT_TRUE(preview->findChild<QToolButton*>(QStringLiteral("btnPrint"))->isEnabled());
    preview->close();
    // With the right it is printed again.
    Exec(QStringLiteral("update USERS set REPRINTINVOICE = 1 where USERID = 1"));
    Commit();
    Form.reset();
    f = OpenInvoice(Read(QStringLiteral("select ARINVOICEID from ARINV")).Trunc());
    EXPECT_TRUE(f->buttonPrint->isEnabled());
}

// Printing to a printer that is not there is refused with its message: the invoice is not
// marked printed.
TEST_F(SalesFlowTest, APrintThatFailsLeavesTheInvoiceUnprinted)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Commit();
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    Dialogs.Answer(mrOk);
    f->buttonPrint->click();
    EXPECT_FALSE(f->Module().IsNewDocument());
    EXPECT_EQ(Read(QStringLiteral("select coalesce(PRINTED, 0) from ARINV")), C("0"));
    EXPECT_FALSE(f->lblPrinted->isVisible());
}

// A delivery order has no recurring schedule; an invoice has one at most.
TEST_F(SalesFlowTest, ARecurringScheduleIsRefusedToADeliveryOrderAndASecondOne)
{
    TfrmARInvoice* order = OpenInvoice(-1, true);
    EXPECT_FALSE(order->Recurring);
    Dialogs.Answer(mrOk);
    RunGuarded([&] { order->MakeRecurring(); });
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(SalesFormText::CANNOT_RECURRING.Text(), {SalesFormText::DELIVERY_ORDER.Text()}));
    Form.reset();
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A"), Qt::Key_S, Qt::ControlModifier));
    Exec(QStringLiteral("update ARINV set RECURRINGID = 7"));
    Commit();
    Dialogs.Answer(mrOk);
    f->Recurring->click();
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[1], Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {SalesFormText::RECURRING.Text()}));
}

// A delivery carries no taxes of its own: the taxable box an invoice of a taxed customer offers
// is not offered there.
TEST_F(SalesFlowTest, ADeliveryShowsItsCustomersTaxability)
{
    for (const bool delivery : {false, true}) {
        SCOPED_TRACE(delivery ? "delivery" : "invoice");
        TfrmARInvoice* f = OpenInvoice(-1, delivery);
        ASSERT_TRUE(PickCustomer(f));
        ASSERT_EQ(f->Module().Header().CustomerID, 10);
        EXPECT_EQ(f->cbCustTaxAble->isVisible(), !delivery);
        EXPECT_EQ(f->cbCustTaxAble->isChecked(), !delivery);
        EXPECT_EQ(f->cbCustTaxAble->isEnabled(), !delivery);
        EXPECT_EQ(f->cbTaxInc->isEnabled(), !delivery);
        EXPECT_EQ(f->Module().Header().CustomerIsTaxable, !delivery);
        Form.reset();
    }
}

// The addresses: the invoice is billed to the customer's name and address; a customer picked
// beside the ship-to lines gives them its address; the lines are saved with the invoice.
TEST_F(SalesFlowTest, TheShipToLinesTakeAPickedCustomersAddress)
{
    Exec(QStringLiteral("update PERSONDATA set ADDRESSLINE1 = 'Jl. Sudirman 5', CITY = 'Jakarta' where ID = 10"));
    Commit();
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    EXPECT_TRUE(f->memoBillToAddress->toPlainText().contains(QStringLiteral("PT Pelanggan")));
    const int index = f->cbLookupCustomerShipto->findData(Customer);
    ASSERT_GE(index, 0);
    f->cbLookupCustomerShipto->setCurrentIndex(index);
    Q_EMIT f->cbLookupCustomerShipto->activated(index);
    EXPECT_TRUE(f->memoShiptoAddress->toPlainText().contains(QStringLiteral("Jl. Sudirman 5")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A"), Qt::Key_S, Qt::ControlModifier));
    EXPECT_EQ(Text(QStringLiteral("select SHIPTO2 from ARINV")), QStringLiteral("Jl. Sudirman 5"));
    EXPECT_EQ(Text(QStringLiteral("select SHIPTO1 from ARINV")), QStringLiteral("PT Pelanggan"));
}

// A card page that created a customer answers with its ID: the pending field takes it. A reply
// without an ID, or with nothing pending, changes nothing.
TEST_F(SalesFlowTest, TheReplyOfAPageThatCreatedARecordFillsThePendingField)
{
    TfrmARInvoice* f = OpenInvoice();
    PostMessage(f->Handle(), TfrmSalesEntry::WM_NEW_RECORD, 0, Customer);
    QApplication::processEvents();
    EXPECT_EQ(f->Module().Header().CustomerID, 0);
    ASSERT_TRUE(f->cboCustomer->OnEmptyPicked);
    f->cboCustomer->OnEmptyPicked();
    PostMessage(f->Handle(), TfrmSalesEntry::WM_NEW_RECORD, 0, 0);
    QApplication::processEvents();
    EXPECT_EQ(f->Module().Header().CustomerID, 0);
    PostMessage(f->Handle(), TfrmSalesEntry::WM_NEW_RECORD, 0, Customer);
    QApplication::processEvents();
    EXPECT_EQ(f->Module().Header().CustomerID, Customer);
    EXPECT_EQ(f->cboCustomer->CurrentID(), Customer);
}

// The customer's earlier prices of an item: the one picked goes into the line with its
// discount, per the line's unit.
TEST_F(SalesFlowTest, ThePriceHistoryGivesTheLineAnEarlierPrice)
{
    {
        TdmARInvoice m(nullptr, false, 1, nullptr, Db.get());
        m.ConnectDatabase();
        m.OpenInvoice(-1);
        m.SetCustomerID(Customer);
        const int line = m.AppendLine(QStringLiteral("A"));
        m.SetLineUnit(line, QStringLiteral("BOX"));
        m.SetLinePrice(line, C("45000"));
        m.SetLineDiscount(line, QStringLiteral("5"));
        m.SaveAndCommit();
    }
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    QStringList seen;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* h = qobject_cast<TfrmSalesHistory*>(w); h && h->isVisible() && seen.isEmpty()) {
                seen << h->windowTitle();
                for (const auto& r : h->Rows())
                    seen << r.ItemUnit + QLatin1Char(' ') + r.UnitPrice.ToString();
                h->btnOK->click();
            }
    });
    watcher.start(50);
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColPrice);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_H, Qt::ControlModifier).Type(5000));
    watcher.stop();
    ASSERT_EQ(seen.size(), 2) << seen.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(seen[0].contains(QStringLiteral("A"))) << seen[0].toStdString();
    EXPECT_EQ(seen[1], QStringLiteral("BOX 45000"));
    // 45,000 a box of ten is 4,500 a piece.
    EXPECT_EQ(f->Module().Line(0).BrutoUnitPrice, C("4500"));
    EXPECT_EQ(f->Module().Line(0).ItemDiscPC, QStringLiteral("5"));
}

// The order's "Proceeded By" lists the invoice that billed its line; a down payment needs its
// account.
TEST_F(SalesFlowTest, AnOrdersLineShowsTheInvoiceThatTookItAndADownPaymentNeedsItsAccount)
{
    auto* f = Show(std::make_unique<TfrmSalesOrder>(nullptr, Db.get(), 1, -1));
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("4"), Qt::Key_S, Qt::ControlModifier));
    const int soID = f->Module().Header().ID;
    {
        TdmARInvoice m(nullptr, false, 1, nullptr, Db.get());
        m.ConnectDatabase();
        m.OpenInvoice(-1);
        m.SetCustomerID(Customer);
        m.CopySalesOrder(soID);
        m.SetLineQuantity(0, C("3"));
        m.SaveAndCommit();
    }
    f->ShowProceededBy(0);
    TfrmSOHistory* history = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* h = qobject_cast<TfrmSOHistory*>(w); h && h->isVisible())
            history = h;
    ASSERT_TRUE(history);
    ASSERT_EQ(history->Rows().size(), 1u);
    EXPECT_EQ(history->Rows()[0].QtyUsed, C("3"));
    EXPECT_EQ(history->Rows()[0].Source, 0);
    EXPECT_TRUE(history->windowTitle().contains(f->edtNumber->text()));
    history->close();
    // Without a down-payment account the down payment is refused and the account asked for.
    // The order an invoice used is changed after the clerk agrees.
    Dialogs.Answer(mrYes);
    RunGuarded([&] { f->Module().SetDPAccount(QString()); });
    Dialogs.Answer(mrOk);
    f->DPButton->click();
    ASSERT_FALSE(Dialogs.Messages().isEmpty());
    EXPECT_TRUE(Dialogs.Messages().last().contains(QStringLiteral("Uang Muka"))) << Dialogs.Messages().last().toStdString();
}

// The lines' menu of a delivery order offers "Sales Invoices", the invoices made from the line
// under the cursor, read anew each time it opens; a line no invoice took shows no such item.
TEST_F(SalesFlowTest, ADeliveryOrdersLineMenuListsTheSalesInvoicesMadeFromTheLine)
{
    int doID = 0;
    {
        TdmARInvoice m(nullptr, true, 1, nullptr, Db.get());
        m.ConnectDatabase();
        m.OpenInvoice(-1);
        m.SetCustomerID(Customer);
        m.AppendLine(QStringLiteral("A"));
        m.SetLineQuantity(0, C("4"));
        m.SaveAndCommit();
        doID = m.Header().ARInvoiceID;
    }
    const auto invoiceFromTheDelivery = [&] {
        TdmARInvoice m(nullptr, false, 1, nullptr, Db.get());
        m.ConnectDatabase();
        m.OpenInvoice(-1);
        m.SetCustomerID(Customer);
        m.CopyDeliveryOrder(doID);
        m.SetLineQuantity(0, C("1"));
        m.SaveAndCommit();
        return m.Header().InvoiceNo;
    };
    TfrmARInvoice* f = OpenInvoice(doID, true);
    f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColItem);
    const QString caption = ProjectResourceString::SSalesInvoices.Text();
    // What the menu shows when it opens: its visible entries, a submenu with its entries.
    const auto shownMenu = [&] {
        QStringList shown;
        QTimer::singleShot(0, f, [&] {
            for (QAction* a : f->PopupMenu1->actions()) {
                if (!a->isVisible() || a->isSeparator())
                    continue;
                QString text = a->text();
                if (a->menu()) {
                    QStringList entries;
                    for (QAction* e : a->menu()->actions())
                        entries << e->text();
                    text += QStringLiteral(": ") + entries.join(QStringLiteral(", "));
                }
                shown << text;
            }
            f->PopupMenu1->close();
        });
        Q_EMIT f->DBGrid1->customContextMenuRequested(QPoint(5, 5));
        return shown;
    };
    const auto drillDowns = [&](const QStringList& shown) {
        QStringList found;
        for (const QString& text : shown)
            if (text.startsWith(caption + QLatin1Char(':')))
                found << text;
        return found;
    };
    EXPECT_TRUE(drillDowns(shownMenu()).isEmpty()) << shownMenu().join(QLatin1Char('|')).toStdString();
    const QString first = invoiceFromTheDelivery();
    EXPECT_EQ(drillDowns(shownMenu()), QStringList{caption + QStringLiteral(": ") + first});
    const QString second = invoiceFromTheDelivery();
    EXPECT_EQ(drillDowns(shownMenu()), QStringList{caption + QStringLiteral(": ") + first + QStringLiteral(", ") + second});
}

// The Closed flag of a line follows a click while something of it is left to deliver; a fully
// delivered line keeps it. Its last open line closed closes the order, which its own Closed box
// opens again.
TEST_F(SalesFlowTest, ALinesClosedFlagFollowsAClickWhileSomethingIsLeft)
{
    auto* f = Show(std::make_unique<TfrmSalesOrder>(nullptr, Db.get(), 1, -1));
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2"), Qt::Key_S, Qt::ControlModifier));
    f->CellAction(0, TfrmSalesEntry::ColClosed);
    EXPECT_TRUE(f->Module().Line(0).Closed);
    EXPECT_EQ(f->DBGrid1->item(0, TfrmSalesEntry::ColClosed)->checkState(), Qt::Checked);
    EXPECT_TRUE(f->Module().Header().Closed);
    EXPECT_TRUE(f->chkClosed->isChecked());
    Dialogs.Answer(mrOk);
    f->CellAction(0, TfrmSalesEntry::ColClosed);
    EXPECT_EQ(Dialogs.Messages(),
              QStringList{QStringLiteral("Pesanan Penjualan ini tidak dapat diubah\r\nkarena pesanan ini sudah ditutup")});
    EXPECT_TRUE(f->Module().Line(0).Closed);
    QTest::mouseClick(f->chkClosed, Qt::LeftButton);
    EXPECT_FALSE(f->Module().Header().Closed);
    EXPECT_FALSE(f->Module().Line(0).Closed);
    ASSERT_TRUE(f->Save());
    Exec(QStringLiteral("update SODET set QTYSHIPPED = 2"));
    Commit();
    Form.reset();
    f = Show(std::make_unique<TfrmSalesOrder>(nullptr, Db.get(), 1, Read(QStringLiteral("select SOID from SO")).Trunc()));
    f->CellAction(0, TfrmSalesEntry::ColClosed);
    EXPECT_FALSE(f->Module().Line(0).Closed);
}

} // namespace

namespace {

// The footers of the purchase side: an order's down payment, its used part and what is left; a
// stored bill's balance lines and the term discount its terms suggest.
TEST_F(SalesFlowTest, ThePurchaseFootersTellTheDownPaymentAndTheBillsBalance)
{
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS) values (3, '2/10 n30', '2', 10, 30)"));
    Exec(QStringLiteral("insert into PO (POID, PONO, VENDORID, PODATE, DP, DPUSED) values (71, 'PO-71', %1, '2026-01-10', 500, 200)")
             .arg(Vendor));
    Exec(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, VENDORID, INVOICEDATE, INVOICEAMOUNT, "
                        "OWING, OWINGDC, PAIDAMOUNT, DISCPAYMENT, RETURNAMOUNT, PPH23AMOUNT, TERMSID) values (72, 'B-72', "
                        "'V-72', 1, %1, '2026-01-10', 1000, 0, 0, 1000, 0, 0, 0, 3)")
             .arg(Vendor));
    Commit();
    TdmPurchaseOrder order(nullptr, 1, nullptr, Db.get());
    order.ConnectDatabase();
    order.OpenOrder(71);
    TNvPOFooterInfo orderFooter(order);
    EXPECT_EQ(orderFooter.GetText(), SalesFormText::DOWN_PAYMENT.Text() + QStringLiteral(" 500   ") +
                                         SalesFormText::DP_USED.Text() + QStringLiteral(" 200   ") +
                                         SalesFormText::AVAILABLE_DP.Text() + QStringLiteral(" 300   "));
    TdmAPInvoice bill(nullptr, false, 1, nullptr, Db.get());
    bill.ConnectDatabase();
    bill.OpenInvoice(72);
    TNvAPFooterInfo billFooter(bill);
    const QString stored = billFooter.FooterText(true);
    EXPECT_EQ(stored, SalesFormText::BALANCE.Text() + QStringLiteral(" 0   ") + SalesFormText::PAID.Text() + QLatin1Char(' ') +
                          Amount("1000") + QStringLiteral("   ") + SalesFormText::PAID_DISC.Text() + QStringLiteral(" 0   ") +
                          SalesFormText::PPH23.Text() + QStringLiteral(" 0   ") + SalesFormText::RETURN_AMOUNT.Text() +
                          QStringLiteral(" 0   ") + billFooter.GetText());
    EXPECT_TRUE(stored.endsWith(billFooter.GetText()));
    // A new bill of a vendor on those terms: only the term discount, 2 % of its amount.
    Exec(QStringLiteral("update PERSONDATA set TERMSID = 3 where ID = %1").arg(Vendor));
    Commit();
    TdmAPInvoice fresh(nullptr, false, 1, nullptr, Db.get());
    fresh.ConnectDatabase();
    fresh.OpenInvoice(-1);
    fresh.SetVendorID(Vendor);
    fresh.SetLinePrice(fresh.AppendLine(QStringLiteral("A")), C("5000"));
    TNvAPFooterInfo freshFooter(fresh);
    const Currency amount = fresh.Header().InvoiceAmount + fresh.Header().CashDiscount;
    EXPECT_EQ(freshFooter.FooterText(true), SalesFormText::TERM_DISC.Text() + QLatin1Char(' ') +
                                                FormatCurrUnits(QStringLiteral("#,##0.####"), (amount * C("0.02")).Raw(),
                                                                FormatSettings()) +
                                                QStringLiteral("   "));
}

} // namespace

namespace {

// The owing summary and the settlement read the invoice afresh each time; a negative owing
// counts as owing; a purchase invoice of a foreign vendor is no home-currency invoice; the
// fiscal settlement switches read 2 where they were never written and keep what is written.
TEST_F(SalesFlowTest, TheSettlementReadsTheOwingAfreshAndTheSwitchesDefaultToTwo)
{
    Exec(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, VENDORID, INVOICEDATE, INVOICEAMOUNT, "
                        "OWING, OWINGDC) values (81, 'B-81', 'V-81', 1, %1, '2026-01-10', 100, 0, 25)")
             .arg(DollarVendor));
    Commit();
    auto settlement = TNvSettlementRegFactory().CreateAPSettlement();
    TIBTransaction t;
    t.SetDefaultDatabase(Db.get());
    SetReadCommitted(t);
    t.StartTransaction();
    settlement->SetTransaction(&t);
    settlement->SetInvoiceID(81);
    settlement->LoadSummary();
    EXPECT_FALSE(settlement->Summary().IsHomeCurrency);
    EXPECT_FALSE(settlement->HasOwing());
    EXPECT_TRUE(settlement->HasOwingDC());
    struct Case {
        const char* Owing;
        bool Owes;
    };
    for (const Case& c : {Case{"10", true}, Case{"-5", true}, Case{"0", false}}) {
        Exec(QStringLiteral("update APINV set OWING = %1 where APINVOICEID = 81").arg(QLatin1String(c.Owing)));
        Commit();
        settlement->LoadSummary();
        EXPECT_EQ(settlement->HasOwing(), c.Owes) << c.Owing;
        EXPECT_EQ(settlement->Summary().Owing, C(c.Owing));
    }
    t.Commit();
    for (TNvIncludeFiscalRegistry* r :
         std::initializer_list<TNvIncludeFiscalRegistry*>{new TNvIncludeARFiscalRegistry, new TNvIncludeAPFiscalRegistry}) {
        std::unique_ptr<TNvIncludeFiscalRegistry> owned(r);
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        reg.DeleteKey(QStringLiteral("PREFERENCES"), r->ValueName());
        EXPECT_EQ(r->ReadValue(), 2) << r->ValueName().toStdString();
        r->WriteValue(1);
        EXPECT_EQ(r->ReadValue(), 1);
        reg.DeleteKey(QStringLiteral("PREFERENCES"), r->ValueName());
    }
}

} // namespace

namespace {

// A modal window of the class shown while the clerk works: answer(w) is run once on it.
template <class W>
class WindowClerk {
public:
    explicit WindowClerk(std::function<void(W*)> answer) : Answer(std::move(answer))
    {
        QObject::connect(&Watcher, &QTimer::timeout, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* found = qobject_cast<W*>(w); found && found->isVisible() && !Answered) {
                    Answered = true;
                    Answer(found);
                }
        });
        Watcher.start(50);
    }
    bool Answered = false;

private:
    std::function<void(W*)> Answer;
    QTimer Watcher;
};

// An invoice memorized from its window under a number, and a new invoice of the customer filled
// from it through "Get from Memorize"; without a customer the memorized ones are refused.
TEST_F(SalesFlowTest, AnInvoiceIsMemorizedAndANewOneGetsItsLines)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("B")));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("7")));
    {
        WindowClerk<TfrmMemorizeDetail> clerk([](TfrmMemorizeDetail* m) {
            m->edtMemorizeNo->setText(QStringLiteral("BULANAN"));
            m->btnOK->click();
        });
        Dialogs.Answer(mrOk);
        f->mnuSaveDetail->trigger();
        EXPECT_TRUE(clerk.Answered);
    }
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages()[0], Format(SalesFormText::MEMORIZED_AS.Text(), {QStringLiteral("BULANAN")}));
    EXPECT_EQ(Read(QStringLiteral("select TRANSTYPE from MEMORIZEDETAIL where MEMORIZENO = 'BULANAN'")), C("65"));
    EXPECT_EQ(f->MemorizeButton->text(), f->mnuSaveDetail->text().remove(QLatin1Char('&')));
    Form.reset();

    f = OpenInvoice();
    Dialogs.Answer(mrOk);
    f->mnuCopyDetail->trigger();
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[1], Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {SalesFormText::CUSTOMER.Text()}));
    ASSERT_TRUE(PickCustomer(f));
    {
        QStringList listed;
        WindowClerk<TfrmChooseInvoice> clerk([&](TfrmChooseInvoice* c) {
            for (int i = 0; i < c->RowCount(); ++i) {
                listed << c->Cell(i, 0);
                c->SetTicked(i, true);
            }
            c->BitBtn1->click();
        });
        f->MemorizeButton->click();
        EXPECT_TRUE(clerk.Answered);
        EXPECT_EQ(listed, QStringList{QStringLiteral("BULANAN")});
    }
    ASSERT_EQ(f->Module().LineCount(), 1);
    EXPECT_EQ(f->Module().Line(0).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(f->Module().Line(0).Quantity, C("7"));
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColQuantity), Amount("7"));
}

// Without the right to change what the customer is billed and sent, the ship-to lines, the
// number and the terms of an invoice stay as the document has them.
TEST_F(SalesFlowTest, WithoutTheCustomerInformationRightTheAddressNumberAndTermsStay)
{
    Exec(QStringLiteral("update USERS set CHANGECINFO = 0 where USERID = 1"));
    Commit();
    TfrmARInvoice* f = OpenInvoice();
    EXPECT_FALSE(f->memoShiptoAddress->isEnabled());
    EXPECT_FALSE(f->edtNumber->isEnabled());
    EXPECT_FALSE(f->cboTerms->isEnabled());
    EXPECT_TRUE(f->cboCustomer->isEnabled());
}

// A closed order shows its stamp; proceeded, the proceeded one.
TEST_F(SalesFlowTest, AClosedOrProceededOrderShowsItsStamp)
{
    auto* f = Show(std::make_unique<TfrmSalesOrder>(nullptr, Db.get(), 1, -1));
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A"), Qt::Key_S, Qt::ControlModifier));
    EXPECT_FALSE(f->lblStamp->isVisible());
    f->chkClosed->click();
    EXPECT_TRUE(f->Module().Header().Closed);
    EXPECT_TRUE(f->lblStamp->isVisible());
    EXPECT_EQ(f->lblStamp->text(), QStringLiteral("DITUTUP"));
    EXPECT_FALSE(f->DPButton->isEnabled());
}

} // namespace

namespace {

// Where the customer's currency has several receivable accounts the invoice offers them; the
// one picked is saved, and may change after a receipt paid part of the invoice.
TEST_F(SalesFlowTest, TheReceivableAccountIsPickedWhereThereAreSeveral)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    EXPECT_FALSE(f->cboARAccount->isVisible());
    Form.reset();
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1203', 'Receivable "
                        "projects', 8, 1)"));
    Commit();
    f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(f->cboARAccount->isVisible());
    EXPECT_EQ(f->cboARAccount->currentData().toString(), QString(Accounts::Receivable));
    const int index = f->cboARAccount->findData(QStringLiteral("1203"));
    ASSERT_GE(index, 0);
    f->cboARAccount->setCurrentIndex(index);
    Q_EMIT f->cboARAccount->activated(index);
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A"), Qt::Key_S, Qt::ControlModifier));
    EXPECT_EQ(Text(QStringLiteral("select ARACCOUNT from ARINV")), QStringLiteral("1203"));
    const int id = f->Module().Header().ARInvoiceID;
    Form.reset();
    Exec(QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT) values (1, 1, %1, 100)").arg(id));
    Commit();
    // A receipt paid part of it: the account may still change (the save posts the receipt again).
    f = OpenInvoice(id);
    EXPECT_TRUE(f->cboARAccount->isEnabled());
    EXPECT_TRUE(RunGuarded([&] { f->Module().SetARAccount(QString(Accounts::Receivable)); }));
    EXPECT_EQ(f->Module().Header().ARAccount, QString(Accounts::Receivable));
}

// An item's own discount comes with its new line while the window shows the lines' discounts; a
// window whose template hides them gives the line none, where the clerk would not see it.
TEST_F(SalesFlowTest, AnItemsDiscountComesOnlyWhereTheClerkSeesIt)
{
    Exec(QStringLiteral("update ITEM set DISCPC = '5' where ITEMNO = 'S'"));
    Commit();
    for (const bool hidden : {false, true}) {
        SCOPED_TRACE(hidden);
        TfrmARInvoice* f = OpenInvoice();
        ASSERT_TRUE(PickCustomer(f));
        f->DBGrid1->setColumnHidden(TfrmSalesEntry::ColDiscount, hidden);
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("S")));
        ASSERT_EQ(f->Module().LineCount(), 1);
        EXPECT_EQ(f->Module().Line(0).ItemDiscPC, hidden ? QString() : QStringLiteral("5"));
        f->Module().Cancel();
        Form.reset();
    }
}

// The rates of a foreign-currency invoice are the clerk's to type until a receipt pays part of
// it; then they stay as the receipt took them.
TEST_F(SalesFlowTest, TheRatesOfAPaidInvoiceStay)
{
    int id = 0;
    {
        TdmARInvoice m(nullptr, false, 1, nullptr, Db.get());
        m.ConnectDatabase();
        m.OpenInvoice(-1);
        m.SetCustomerID(DollarCustomer);
        m.SetLinePrice(m.AppendLine(QStringLiteral("S")), C("10"));
        m.SaveAndCommit();
        id = m.Header().ARInvoiceID;
    }
    for (const bool paid : {false, true}) {
        SCOPED_TRACE(paid);
        if (paid) {
            Exec(QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, ARINVOICEID, PAYMENTAMOUNT) values (1, 1, %1, 5)").arg(id));
            Commit();
        }
        TfrmARInvoice* f = OpenInvoice(id);
        ASSERT_TRUE(f->edtRate->isVisible());
        EXPECT_EQ(f->edtRate->isReadOnly(), paid);
        EXPECT_EQ(f->edtFiscalRate->isReadOnly(), paid);
        Form.reset();
    }
}

} // namespace

namespace {

// The search and history windows the sales windows open, as the clerk sees them: headed
// columns, captioned buttons. With KESTROVA_SCREENSHOTS set they are saved as pictures.
TEST_F(SalesFlowTest, TheWarehouseSearchAndTheOrderHistoryShowTheirRows)
{
    const QString folder = qEnvironmentVariable("KESTROVA_SCREENSHOTS");
    TfrmWarehouseSearch search(nullptr);
    search.AfterConstruction();
    search.Bind(Db.get());
    search.OpenQuery();
    search.FindWarehouse(QStringLiteral("Pu"));
    search.show();
    QApplication::processEvents();
    EXPECT_EQ(search.GetWarehouseName(), QStringLiteral("Pusat"));
    EXPECT_EQ(search.WarehouseID(), MainWarehouse);
    for (QPushButton* b : search.findChildren<QPushButton*>())
        if (b->isVisible())
            EXPECT_FALSE(b->text().isEmpty()) << b->objectName().toStdString();
    if (!folder.isEmpty())
        search.grab().save(folder + QStringLiteral("/warehouse-search.png"));
    search.close();

    auto* order = Show(std::make_unique<TfrmSalesOrder>(nullptr, Db.get(), 1, -1));
    ASSERT_TRUE(PickCustomer(order));
    ASSERT_TRUE(TypeCell(order, 0, TfrmSalesEntry::ColItem, QStringLiteral("A"), Qt::Key_S, Qt::ControlModifier));
    TfrmSOHistory* history = TfrmSOHistory::ShowHistory(Db.get(), order->Module().WorkTransaction(), true, true,
                                                       order->edtNumber->text(), order->Module().Header().ID, -1,
                                                       QString(), 1);
    ASSERT_TRUE(history);
    EXPECT_TRUE(history->Rows().empty());
    for (int c = 0; c < history->DBGrid1->columnCount(); ++c)
        EXPECT_FALSE(history->DBGrid1->horizontalHeaderItem(c)->text().isEmpty());
    EXPECT_EQ(history->windowTitle(), QStringLiteral("Pesanan Penjualan No.%1 Diproses Oleh").arg(order->edtNumber->text()));
    if (!folder.isEmpty())
        history->grab().save(folder + QStringLiteral("/order-history.png"));
    history->close();
}

} // namespace

// Select RMA lists the service actions on the customer's returned goods whose components are not
// billed whole yet; the ticked ones become lines that keep the action and component they bill, at
// the item's price, and a second invoice gets only what the first left. An action another clerk
// holds is passed over with a message.
TEST_F(SalesFlowTest, SelectRMABillsTheComponentsAServiceActionUsed)
{
    for (const char* s : {
             "insert into RMA (RMAID, RMANO, CUSTOMERID, RMADATE, ITEMNO) values (1, 'RMA-1', 10, '2026-02-01', 'A')",
             "insert into RMA (RMAID, RMANO, CUSTOMERID, RMADATE, ITEMNO) values (2, 'RMA-2', 11, '2026-02-01', 'A')",
             "insert into ACTIONACTIVITY (ACTIONACTIVITYID, ACTIVITYNO, RMAID, ENTRYDATE) values (5, 'ACT-1', 1, '2026-02-02')",
             "insert into ACTIONACTIVITY (ACTIONACTIVITYID, ACTIVITYNO, RMAID, ENTRYDATE) values (6, 'ACT-2', 2, '2026-02-02')",
             "insert into RMACOMPONENTUSED (ACTIONACTIVITYID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (5, 1, 'B', 3, 'M3', 1)",
             "insert into RMACOMPONENTUSED (ACTIONACTIVITYID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (5, 2, 'A', 2, 'BOX', 10)",
             "insert into RMACOMPONENTUSED (ACTIONACTIVITYID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO) values (6, 1, 'B', 1, 'M3', 1)",
         })
        Exec(QString::fromLatin1(s));
    Commit();
    const auto selectRMA = [&](TfrmARInvoice* f, QStringList* listed) {
        WindowClerk<TfrmChooseInvoice> clerk([&](TfrmChooseInvoice* c) {
            for (int i = 0; i < c->RowCount(); ++i) {
                QStringList cells;
                for (int k = 0; k < c->listInvoice->columnCount(); ++k)
                    cells << c->Cell(i, k);
                *listed << cells.join(QStringLiteral("  "));
                c->SetTicked(i, true);
            }
            c->BitBtn1->click();
        });
        f->findChild<QAction*>(QStringLiteral("SelectClaimReturn1"))->trigger();
        return clerk.Answered;
    };

    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    QStringList listed;
    ASSERT_TRUE(selectRMA(f, &listed));
    // Only the customer's own returned goods are offered.
    ASSERT_EQ(listed.size(), 1) << listed.join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(listed[0].startsWith(QStringLiteral("RMA-1"))) << listed[0].toStdString();
    EXPECT_TRUE(listed[0].contains(QStringLiteral("ACT-1"))) << listed[0].toStdString();
    EXPECT_EQ(f->btnSelectData->text(), QStringLiteral("Pilih RMA"));
    ASSERT_EQ(f->Module().LineCount(), 2);
    EXPECT_EQ(f->Module().Line(0).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(f->Module().Line(0).Quantity, C("3"));
    EXPECT_EQ(f->Module().Line(0).BrutoUnitPrice, C("2000"));
    EXPECT_EQ(f->Module().Line(1).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(f->Module().Line(1).ItemUnit, QStringLiteral("BOX"));
    EXPECT_EQ(f->Module().Line(1).Quantity, C("2"));
    EXPECT_EQ(f->Module().Line(1).BrutoUnitPrice, C("50000"));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // More than the component used is refused in a message box; the line keeps the three, and the
    // bigger unit is refused the same way.
    const auto outstanding = [](const char* left) {
        return Format(ProjectResourceString::MSG_QTYALLOWINWOE.Text(), {QString::fromLatin1(left)});
    };
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("4")));
    ASSERT_EQ(Dialogs.Messages(), QStringList{outstanding("3 M3")});
    EXPECT_EQ(f->Module().Line(0).Quantity, C("3"));
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColQuantity), Amount("3"));
    TdmARInvoice& dm = f->Module();
    EXPECT_EQ(MessageOf([&] { dm.SetLineUnit(1, QStringLiteral("PCS")); }), QStringLiteral("<no error>"));
    EXPECT_EQ(MessageOf([&] { dm.SetLineQuantity(1, C("21")); }), outstanding("20 PCS"));
    EXPECT_EQ(MessageOf([&] { dm.SetLineQuantity(1, C("20")); }), QStringLiteral("<no error>"));
    EXPECT_EQ(MessageOf([&] { dm.SetLineUnit(1, QStringLiteral("BOX")); }), outstanding("2 BOX"));
    EXPECT_EQ(dm.Line(1).ItemUnit, QStringLiteral("PCS"));
    dm.SetLineQuantity(1, C("2"));
    dm.SetLineUnit(1, QStringLiteral("BOX"));
    dm.SetLinePrice(1, C("50000"));
    f->ShowDocument();
    Dialogs.Restart();
    // The clerk bills one of the three cubic metres now.
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("1")))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString() << " modal: "
        << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->objectName().toStdString() : "-");
    ASSERT_TRUE(f->Save()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVDET where ACTIONACTIVITYID = 5 and "
                                  "((ITEMNO = 'B' and RMACOMPONENTSEQ = 1 and QUANTITY = 1) or (ITEMNO = 'A' and "
                                  "RMACOMPONENTSEQ = 2 and QUANTITY = 2 and ITEMUNIT = 'BOX'))")),
              C("2"));
    const int firstInvoice = f->Module().Header().ARInvoiceID;
    Form.reset();
    // The first invoice reopened elsewhere may bill all three again while nobody else bills them...
    TdmARInvoice raised(nullptr, false, 1, nullptr, Db.get());
    raised.ConnectDatabase();
    raised.OpenInvoice(firstInvoice);
    raised.SetLineQuantity(0, C("3"));

    // The rest on a second invoice; a third finds nothing left to bill.
    f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    listed.clear();
    ASSERT_TRUE(selectRMA(f, &listed));
    ASSERT_EQ(listed.size(), 1);
    ASSERT_EQ(f->Module().LineCount(), 1);
    EXPECT_EQ(f->Module().Line(0).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(f->Module().Line(0).Quantity, C("2"));
    ASSERT_TRUE(f->Save());
    Form.reset();
    // ...but once the second invoice billed the rest, its save is refused and keeps what it had.
    EXPECT_EQ(MessageOf([&] { raised.SaveAndCommit(); }), outstanding("1 M3"));
    raised.Cancel();
    EXPECT_EQ(Read(QStringLiteral("select sum(QUANTITY) from ARINVDET where ACTIONACTIVITYID = 5 and RMACOMPONENTSEQ = 1")),
              C("3"));
    f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    listed.clear();
    ASSERT_TRUE(selectRMA(f, &listed));
    EXPECT_TRUE(listed.isEmpty()) << listed.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(f->Module().LineCount(), 0);
    Form.reset();

    // Another clerk holds the other customer's action: it is passed over with a message.
    TdmARInvoice other(nullptr, false, 1, nullptr, Db.get());
    other.ConnectDatabase();
    other.OpenInvoice(-1);
    other.SetCustomerID(11);
    other.CopyRMAActions({6});
    ASSERT_EQ(other.LineCount(), 1);
    const qsizetype before = Dialogs.Messages().size();
    f = OpenInvoice();
    f->Module().SetCustomerID(11);
    Dialogs.Answer(mrOk);
    f->Module().CopyRMAActions({6});
    EXPECT_EQ(f->Module().LineCount(), 0);
    ASSERT_EQ(Dialogs.Messages().size(), before + 1);
    EXPECT_EQ(Dialogs.Messages().back(), Format(ProjectResourceString::MSG_RMA_ACTION_BEING_EDITED.Text(), {QStringLiteral("ACT-2")}));
}

namespace {

using testsupport::TNewAccountPage;

struct PageRegistry {
    PageRegistry() { CreateRegisterShowPage().RegisterClasses({ShowPageClass<TNewAccountPage>()}); }
    ~PageRegistry() { FreeRegisterShowPage(); }
};

} // namespace

// "<New GL Account>" in the freight account of an invoice and in the advance and freight accounts
// of an order opens the chart of accounts for a new account of the kind the box holds; the
// account it answers with is listed and taken.
TEST_F(SalesFlowTest, ANewAccountMadeFromAnAccountBoxIsTaken)
{
    PageRegistry pages;
    struct Case {
        const char* Box;
        unsigned Reply;
        int Type;
        const char* Account;
        const char* Insert;    // the account the chart of accounts creates
    };
    const auto pick = [&](TfrmSalesEntry* f, const Case& c) {
        auto* box = f->findChild<TSalesLookupCombo*>(QString::fromLatin1(c.Box));
        EXPECT_TRUE(box) << c.Box;
        if (!box)
            return;
        box->showPopup();
        EXPECT_EQ(box->itemText(0), SetupText::TAX_NEW_GL_ACCOUNT.Text()) << c.Box;
        box->hidePopup();
        EXPECT_EQ(box->findData(QString::fromLatin1(c.Account)), -1) << c.Box;
        TNewAccountPage::Account = QString::fromLatin1(c.Account);
        TNewAccountPage::Create = [&] {
            if (c.Insert) {
                Exec(QString::fromLatin1(c.Insert));
                Commit();
            }
        };
        ASSERT_TRUE(box->OnEmptyPicked);
        box->OnEmptyPicked();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(TNewAccountPage::Asked.CallerMessage, int32_t(c.Reply)) << c.Box;
        EXPECT_EQ(TNewAccountPage::Asked.Int1, c.Type) << c.Box;
        EXPECT_EQ(box->currentData().toString(), QString::fromLatin1(c.Account)) << c.Box;
    };
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    pick(f, {"cboFreightAccount", TfrmARInvoice::WM_NEW_FREIGHT_ACCOUNT, 17, "4501",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('4501', 'Freight charged', 17)"});
    EXPECT_EQ(f->cboFreightAccount->currentText(), QStringLiteral("Freight charged - 4501"));
    EXPECT_EQ(f->Module().Header().FreightAccount, QStringLiteral("4501"));
    // "<New Bank>" in the deposit box: the bank the chart of accounts makes takes the cash payment
    // being typed.
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_TRUE(f->editDownPayment->isVisible());
    EXPECT_EQ(f->lblPaymentCurrency->text(), QString());
    f->editDownPayment->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("250")).Type(3000));
    f->cboBank->showPopup();
    EXPECT_EQ(f->cboBank->itemText(0), QStringLiteral("<Kas/Bank Baru>"));
    f->cboBank->hidePopup();
    TNewAccountPage::Account = QStringLiteral("1109");
    TNewAccountPage::Create = [&] {
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1109', 'Bank Baru', 7)"));
        Commit();
    };
    ASSERT_TRUE(f->cboBank->OnEmptyPicked);
    f->cboBank->OnEmptyPicked();
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(TNewAccountPage::Asked.CallerMessage, int32_t(TfrmARInvoice::WM_NEW_BANK_ACCOUNT));
    EXPECT_EQ(TNewAccountPage::Asked.Int1, 7);
    EXPECT_EQ(f->cboBank->currentText(), QStringLiteral("Bank Baru - 1109"));
    EXPECT_EQ(f->Module().Header().DepositTo, QStringLiteral("1109"));
    EXPECT_EQ(f->Module().Header().Payment, C("250"));
    // The currency the cash is counted in is named beside it; clearing the amount takes it away.
    EXPECT_EQ(f->lblPaymentCurrency->text(), QStringLiteral("IDR"));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    f->editDownPayment->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_A, Qt::ControlModifier).Key(Qt::Key_Delete).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(f->Module().Header().Payment, Currency());
    EXPECT_EQ(f->lblPaymentCurrency->text(), QString());
    Form.reset();

    auto* order = Show(std::make_unique<TfrmSalesOrder>(nullptr, Db.get(), 1, -1));
    ASSERT_TRUE(PickCustomer(order));
    pick(order, {"cboDPAccount", TfrmSalesOrder::WM_NEW_ACCOUNT, 14, "2303",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2303', 'Advance new', 14, 1)"});
    EXPECT_EQ(order->cboDPAccount->currentText(), QStringLiteral("Advance new - 2303"));
    EXPECT_EQ(TNewAccountPage::Asked.Int2, 1);
    EXPECT_EQ(order->Module().DPAccount(), QStringLiteral("2303"));
    pick(order, {"lcFreightAcc", TfrmSalesOrder::WM_NEW_ACCOUNT, 17, "4502",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('4502', 'Delivery charged', 17)"});
    EXPECT_EQ(order->Module().FreightAccount(), QStringLiteral("4502"));
    EXPECT_FALSE(order->lcFreightAcc->isVisible());
    // Delete leaves the order without its advance account.
    order->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(order));
    order->cboDPAccount->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    EXPECT_TRUE(order->Module().DPAccount().isEmpty());
}

// The customer typed by number: the number of a customer in use picks it (whatever its letter
// case), an unknown one is refused in a message box and leaves the customer as it was, and an
// emptied number leaves the document without a customer.
TEST_F(SalesFlowTest, TheCustomerIsTypedByItsNumber)
{
    TfrmARInvoice* f = OpenInvoice();
    EXPECT_EQ(QApplication::focusWidget(), f->edtCustNo);
    const auto type = [&](const QString& text) {
        f->edtCustNo->setFocus();
        f->edtCustNo->selectAll();
        return ClerkKeyboard().Key(Qt::Key_Delete).Text(text).Key(Qt::Key_Tab).Type(5000);
    };
    ASSERT_TRUE(type(QStringLiteral("p10")));
    EXPECT_EQ(f->Module().Header().CustomerID, 10);
    EXPECT_EQ(f->cboCustomer->CurrentID(), 10);
    EXPECT_EQ(f->edtCustNo->text(), QStringLiteral("P10"));
    EXPECT_EQ(QApplication::focusWidget(), f->cboCustomer);
    Dialogs.Answer(mrOk);
    const qsizetype before = Dialogs.Messages().size();
    ASSERT_TRUE(type(QStringLiteral("NOBODY")));
    ASSERT_EQ(Dialogs.Messages().size(), before + 1);
    EXPECT_EQ(Dialogs.Messages().last(), Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(),
                                                {ProjectResourceString::STR_CUSTNO.Text() + QStringLiteral("'NOBODY'")}));
    EXPECT_EQ(f->Module().Header().CustomerID, 10);
    EXPECT_EQ(f->edtCustNo->text(), QStringLiteral("P10"));
    // A vendor's number is no customer's.
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(type(QStringLiteral("P20")));
    EXPECT_EQ(Dialogs.Messages().size(), before + 2);
    EXPECT_EQ(f->Module().Header().CustomerID, 10);
    ASSERT_TRUE(type(QString()));
    EXPECT_EQ(f->Module().Header().CustomerID, 0);
    // Typed and saved with Ctrl+S at once, the number picks the customer before the save runs
    // (which refuses an invoice without lines).
    f->edtCustNo->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P10")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(f->Module().Header().CustomerID, 10);
    EXPECT_EQ(Dialogs.Messages().size(), before + 3) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), C("0"));
}

// A line's warranty date is kept in a column of its own, not shown, and survives the invoice
// being changed and saved again; the serial-number cell of an inventory item carries the barcode
// mark.
TEST_F(SalesFlowTest, ALinesWarrantyDateIsKeptAndItsSerialCellMarked)
{
    const int id = StoredInvoice(QStringLiteral("update ARINVDET set WARRANTYDATE = '2027-03-31' where ARINVOICEID = %1"));
    ASSERT_GT(id, 0);
    TfrmARInvoice* f = OpenInvoice(id);
    ASSERT_EQ(f->Module().LineCount(), 1);
    EXPECT_TRUE(f->DBGrid1->isColumnHidden(TfrmSalesEntry::ColWarrantyDate));
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColWarrantyDate),
              FormatDateTime(FormatSettings().ShortDateFormat, EncodeDate(2027, 3, 31)));
    ASSERT_TRUE(f->DBGrid1->item(0, TfrmSalesEntry::ColSN));
    EXPECT_FALSE(f->DBGrid1->item(0, TfrmSalesEntry::ColSN)->icon().isNull());
    // A new line without an item has no mark.
    ASSERT_GE(f->DBGrid1->rowCount(), 2);
    EXPECT_TRUE(!f->DBGrid1->item(1, TfrmSalesEntry::ColSN) || f->DBGrid1->item(1, TfrmSalesEntry::ColSN)->icon().isNull());
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("4")));
    ASSERT_TRUE(f->Save());
    EXPECT_EQ(Text(QStringLiteral("select cast(WARRANTYDATE as varchar(10)) || '/' || cast(QUANTITY as integer) from ARINVDET "
                                  "where ARINVOICEID = %1").arg(id)),
              QStringLiteral("2027-03-31/4"));
}

// An invoice a sales return made keeps the discount and the tax treatment the return gave it: the
// window refuses them in a message box and shows the invoice's own values again.
TEST_F(SalesFlowTest, AReturnsInvoiceKeepsItsDiscountAndTaxTreatment)
{
    const int id = StoredInvoice(QStringLiteral("update ARINV set INVFROMSR = 1 where ARINVOICEID = %1"));
    ASSERT_GT(id, 0);
    TfrmARInvoice* f = OpenInvoice(id);
    const QString refused = ProjectResourceString::MSG_RETURNED_INVOICE_NO_EDIT.Text();
    const qsizetype before = Dialogs.Messages().size();
    for (QLineEdit* field : {f->edtDiskPersen, f->edtDiskon}) {
        field->setFocus();
        field->selectAll();
        Dialogs.Answer(mrOk);
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("10")).Key(Qt::Key_Tab).Type(5000)) << field->objectName().toStdString();
        EXPECT_EQ(Dialogs.Messages().last(), refused) << field->objectName().toStdString();
    }
    Dialogs.Answer(mrOk);
    f->cbTaxInc->click();
    QApplication::processEvents();
    EXPECT_FALSE(f->cbTaxInc->isChecked());
    EXPECT_EQ(Dialogs.Messages().size(), before + 3) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages().last(), refused);
    EXPECT_TRUE(f->Module().Header().CashDiscPC.isEmpty());
    EXPECT_EQ(f->Module().Header().CashDiscount, Currency());
    EXPECT_FALSE(f->Module().Header().InclusiveTax);
}

// Delete on the project term and on the project leaves the invoice without them.
TEST_F(SalesFlowTest, DeleteClearsTheProjectAndItsTerm)
{
    for (const char* s : {
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1401', 'Project in progress', 10, 1)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2401', 'Project billing', 14, 1)",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, TAXCODES) values ('PRJ', 'Termin proyek', 2, 'LS', 'P')",
             "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, LINKEDCUSTOMER, BILLTYPE, PROJECTAMOUNT, "
             "RABAMOUNT, ADDENDUMAMOUNT, ITEMNO, PDPACCOUNT, PDDACCOUNT, SALESACCOUNT, COGSACCOUNT) values (8, 'K-8', "
             "'Gudang', 1, 10, 0, 1000000, 600000, 100000, 'PRJ', '1401', '2401', '4101', '5101')",
             "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE) values (8, 1, 0, 10)",
             "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE) values (8, 2, 40, 30)",
         })
        Exec(QString::fromLatin1(s));
    Commit();
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(f->cboProject);
    const int project = f->cboProject->findData(8);
    ASSERT_GT(project, 0);
    f->cboProject->setCurrentIndex(project);
    Q_EMIT f->cboProject->activated(project);
    ASSERT_EQ(f->Module().Header().ProjectID, 8);
    const int term = f->cboProjectTermin->findData(1);
    ASSERT_GT(term, 0);
    f->cboProjectTermin->setCurrentIndex(term);
    Q_EMIT f->cboProjectTermin->activated(term);
    ASSERT_EQ(f->Module().Header().ProjectPmtSeq, 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    f->cboProjectTermin->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    EXPECT_EQ(f->Module().Header().ProjectPmtSeq, 0);
    EXPECT_EQ(f->Module().Header().ProjectID, 8);
    f->cboProject->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    EXPECT_EQ(f->Module().Header().ProjectID, 0);
    EXPECT_EQ(f->cboProject->currentIndex(), 0);
}

// The invoice window's lists offer what the customer may use: the banks of the home currency and
// of the customer's (not those of a third currency, nor a suspended one), the receivable accounts
// of its currency, its own unfinished contractor projects; an account or warehouse the invoice
// holds stays shown, by its name, when it is suspended since. A term of a project is
// known by its line, its job's progress and its share of the bill.
TEST_F(SalesFlowTest, TheInvoiceListsOfferWhatTheCustomerMayUse)
{
    for (const char* s : {
             "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (3, 'SGD', 11000)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1104', 'Bank SGD', 7, 3)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1203', 'A Receivable USD', 8, 2)",
             "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, TAXCODES) values ('PRJ', 'Termin proyek', 2, 'LS', 'P')",
             "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, LINKEDCUSTOMER, FINISHED, ITEMNO) values "
             "(8, 'K-8', 'Gudang', 1, 10, 0, 'PRJ')",
             "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, LINKEDCUSTOMER, FINISHED, ITEMNO) values "
             "(9, 'K-9', 'Dermaga', 1, 11, 0, 'PRJ')",
             "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, LINKEDCUSTOMER, FINISHED, ITEMNO) values "
             "(10, 'K-10', 'Selesai', 1, 10, 1, 'PRJ')",
             "insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, LINKEDCUSTOMER, FINISHED, ITEMNO) values "
             "(12, 'U-12', 'Umum', 0, 10, 0, 'PRJ')",
             "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE, LINENO) values (8, 1, 0, 10, 1)",
             "insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE, LINENO) values (8, 2, 40, 30, 2)",
         })
        Exec(QString::fromLatin1(s));
    Commit();
    const auto offered = [](QComboBox* box) {
        QStringList data;
        for (int i = 0; i < box->count(); ++i)
            if (!box->itemData(i).toString().isEmpty() && box->itemData(i).toString() != QLatin1String("0"))
                data << box->itemData(i).toString();
        return data;
    };

    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_EQ(f->Module().Header().CustomerID, Customer);
    // a rupiah customer may pay into every bank
    EXPECT_EQ(offered(f->cboBank), (QStringList{QStringLiteral("1104"), QStringLiteral("1102"), QStringLiteral("1101")}));
    EXPECT_EQ(offered(f->cboProject), QStringList{QStringLiteral("8")});
    const int project = f->cboProject->findData(8);
    f->cboProject->setCurrentIndex(project);
    Q_EMIT f->cboProject->activated(project);
    ASSERT_EQ(f->Module().Header().ProjectID, 8);
    QStringList terms;
    for (int i = 1; i < f->cboProjectTermin->count(); ++i)
        terms << f->cboProjectTermin->itemText(i);
    EXPECT_EQ(terms, (QStringList{QStringLiteral("1: Kemajuan  0%, Tagihan  10%"), QStringLiteral("2: Kemajuan  40%, Tagihan  30%")}));
    Dialogs.Answer(mrNo);
    f->close();
    Form.reset();

    // a dollar customer pays into rupiah and dollar banks; its receivable accounts by their names
    bool rateAsked = false;
    TfrmSalesEntry::SetRatePrompt([&](const QString&, Currency&) { return rateAsked = true; });
    f = OpenInvoice();
    f->cboCustomer->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("O")).Type(3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return rateAsked; }, 3000));
    TfrmSalesEntry::SetRatePrompt({});
    ASSERT_EQ(f->Module().Header().CustomerID, DollarCustomer);
    EXPECT_EQ(offered(f->cboBank), (QStringList{QStringLiteral("1102"), QStringLiteral("1101")}));
    EXPECT_EQ(offered(f->cboProject), QStringList{QStringLiteral("9")});
    EXPECT_EQ(offered(f->cboARAccount), (QStringList{QStringLiteral("1203"), QStringLiteral("1202")}));
    Dialogs.Answer(mrNo);
    f->close();
    Form.reset();

    // a stored invoice keeps showing its receivable account and its bank after both are suspended
    int id = 0;
    {
        TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.SetCustomerID(DollarCustomer);
        dm.SetARAccount(QStringLiteral("1203"));
        const int i = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineQuantity(i, C("1"));
        dm.SetLinePrice(i, C("10"));
        dm.SetPayment(QStringLiteral("1102"), C("5"), dm.Header().InvoiceDate);
        dm.SaveAndCommit();
        id = dm.Header().ARInvoiceID;
    }
    const int warehouse = int(Read(QStringLiteral("select WAREHOUSEID from ARINV where ARINVOICEID = %1").arg(id)).ToDouble());
    ASSERT_EQ(warehouse, MainWarehouse);
    Exec(QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT in ('1203', '1102')"));
    Exec(QStringLiteral("update WAREHS set SUSPENDED = 1 where WAREHOUSEID = %1").arg(warehouse));
    Commit();
    f = OpenInvoice(id);
    EXPECT_EQ(f->cboWarehouse->currentData().toInt(), warehouse);
    EXPECT_EQ(f->cboWarehouse->currentText(), QStringLiteral("Pusat"));
    EXPECT_EQ(f->cboARAccount->currentData().toString(), QStringLiteral("1203"));
    EXPECT_EQ(f->cboARAccount->currentText(), QStringLiteral("1203 - A Receivable USD"));
    EXPECT_EQ(f->cboBank->currentData().toString(), QStringLiteral("1102"));
    EXPECT_EQ(f->cboBank->currentText(), QStringLiteral("Bank USD - 1102"));
}

// The cash taken with the invoice is typed in either order, the amount or the bank first, and
// both reach the invoice; cash typed without its bank is refused at the save, never stored as an
// invoice without cash.
TEST_F(SalesFlowTest, TheCashPaymentIsTypedAmountOrBankFirst)
{
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1110', 'Zeta Bank', 7)"));
    Commit();
    const auto open = [&] {
        TfrmARInvoice* f = OpenInvoice();
        EXPECT_TRUE(PickCustomer(f));
        EXPECT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
        f->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return f;
    };
    const auto typeAmount = [](TfrmARInvoice* f) {
        f->editDownPayment->setFocus();
        f->editDownPayment->selectAll();
        return ClerkKeyboard().Text(QStringLiteral("250")).Key(Qt::Key_Tab).Type(3000);
    };
    const auto pickBank = [](TfrmARInvoice* f) {
        f->cboBank->setFocus();
        return ClerkKeyboard().Text(QStringLiteral("Z")).Type(3000);
    };
    int saved = 0;
    for (const bool amountFirst : {true, false}) {
        TfrmARInvoice* f = open();
        if (amountFirst) {
            ASSERT_TRUE(typeAmount(f));
            ASSERT_TRUE(pickBank(f));
        } else {
            ASSERT_TRUE(pickBank(f));
            ASSERT_TRUE(typeAmount(f));
        }
        EXPECT_EQ(f->cboBank->currentData().toString(), QStringLiteral("1110")) << amountFirst;
        EXPECT_EQ(f->Module().Header().DepositTo, QStringLiteral("1110")) << amountFirst;
        EXPECT_EQ(f->Module().Header().Payment, C("250")) << amountFirst;
        f->DBGrid1->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        ++saved;
        EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where DEPOSITTO = '1110' and PAYMENT = 250")), C(QString::number(saved).toLatin1().constData()))
            << amountFirst;
    }
    TfrmARInvoice* f = open();
    ASSERT_TRUE(typeAmount(f));
    EXPECT_TRUE(f->Module().Header().DepositTo.isEmpty());
    f->DBGrid1->setFocus();
    const qsizetype before = Dialogs.Messages().size();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), before + 1);
    EXPECT_EQ(Dialogs.Messages().last(),
              Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {ProjectResourceString::STR_DEPOSITTO.Text()}));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV")), C(QString::number(saved).toLatin1().constData()));
    EXPECT_FALSE(f->editDownPayment->text().isEmpty());
    // The bank chosen then, the same save goes through with the cash.
    ASSERT_TRUE(pickBank(f));
    f->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINV where DEPOSITTO = '1110' and PAYMENT = 250")), C(QString::number(saved + 1).toLatin1().constData()));
}
